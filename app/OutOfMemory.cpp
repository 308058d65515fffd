/*
 * Sorts a caught exception by rethrowing it, and folds repeated allocation failures into one
 * message through a shared flag.
 */
#include "app/OutOfMemory.h"

#include <new>

#include <wx/app.h>

#include "base/Prompt.h"
#include "model/Messages.h"

namespace {

bool told = false;

void tell() {
    Prompts().Message(OutOfMemory, "Out of memory");
    // Cleared only when Message has returned, so a failure during it queues no second.
    told = false;
}

}  // namespace

bool EndsOnlyTheCommand(std::exception_ptr e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::bad_alloc&) {
        return true;
    } catch (...) {
        return false;
    }
}

void TellOutOfMemory() {
    if (told) return;
    told = true;
    if (wxTheApp)
        wxTheApp->CallAfter([] { tell(); });
    else
        tell();
}
