// Placeholder so the library target exists before its first real source; delete when one lands.
namespace tolvek { [[maybe_unused]] static const int ksheetPlaceholder = 0; }
