#include "GuardedFileSaveUi.h"

#include "AppContext.h"
#include "transfer/CommitFailureText.h"
#include "transfer/GuardedFileSave.h"

namespace pitwall::gui {

bool SaveFileTellingFailures(AppContext& app, const std::string& file, std::vector<std::uint8_t> bytes)
{
    Messenger messenger = app.messenger();
    try {
        const GuardedSave save = SaveFileGuarded(app.program, file, std::move(bytes));
        if (save.ok())
            return true;
        messenger.showFixed(CommitFailureText(app.program.texts, save.result));
    } catch (const std::exception& e) {
        messenger.showFixed(e.what());
    }
    return false;
}

} // namespace pitwall::gui
