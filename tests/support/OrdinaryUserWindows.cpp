/*
 * Does nothing on Windows: both ids are 0 and handing a file over always reports success.
 */
#include "support/OrdinaryUser.h"

namespace tolvek::test {

AsOrdinaryUser::AsOrdinaryUser() = default;
AsOrdinaryUser::~AsOrdinaryUser() = default;

unsigned AsOrdinaryUser::Uid() { return 0; }
unsigned AsOrdinaryUser::Gid() { return 0; }

bool GiveToOrdinaryUser(const std::string& /*path*/) { return true; }

}  // namespace tolvek::test
