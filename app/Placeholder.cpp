// placeholder
namespace tolvek { [[maybe_unused]] static const int kAppPlaceholder = 0; }
