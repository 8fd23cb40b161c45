// The shell's content: its pictures, its symbols in the main library and its three libraries.
#include "game/shell/ShellContent.h"
#include "library/LibrarySet.h"

namespace content::game {

void writeShell(const Output& out, LibrarySet& libraries) {
    using namespace names::shell;
    writePictures(out);
    addMainLibrary(libraries[kLibrary]);
    addTitleLibrary(libraries[kTitleLibrary]);
    addOptionLibrary(libraries[kOptionLibrary]);
    addOpeningLibrary(libraries[kOpeningLibrary]);
}

}  // namespace content::game
