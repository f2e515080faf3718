#pragma once
// An editor's "save to file": a file inside an installation goes in as an
// export does (holding the installation, behind a restore point), any other
// is replaced safely. What went wrong is told.

#include <cstdint>
#include <string>
#include <vector>

namespace pitwall::gui {

class AppContext;

// Whether the file now holds the bytes.
bool SaveFileTellingFailures(AppContext& app, const std::string& file, std::vector<std::uint8_t> bytes);

} // namespace pitwall::gui
