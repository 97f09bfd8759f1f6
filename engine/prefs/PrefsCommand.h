#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace mirevo {

class PreferenceStore;

/// The `prefs` sub-command: `list`, `get KEY`, `set KEY int|float|string VALUE`, `delete KEY`, given
/// without the word "prefs". Lists print `KEY<TAB>type<TAB>VALUE` per key in key order; floats print in
/// their shortest form that reads back to the same value. Does not commit: the caller does.
/// Returns the exit code: 0 done, 1 refused or absent key (reason on err), 2 usage error (usage on err).
int RunPrefsCommand(PreferenceStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace mirevo
