// The puzzle's content: its scene's symbols in the main library, the piece templates in the
// puzzle library and the board texture among the pictures.
#include <string>

#include "game/puzzle/PuzzleContent.h"
#include "library/LibrarySet.h"
#include "puzzle/PuzzleNames.h"

namespace content::game {

void writePuzzle(const Output& out, LibrarySet& libraries) {
    using namespace names::puzzle;
    LibraryWriter& main = libraries[kMainLibrary];
    addPuzzleScene(main);
    addCompletion(main);
    addFireworks(main);
    addPuzzleMenu(main);

    LibraryWriter& pieces = libraries[kLibrary];
    pieces.mainTimeline().frame();
    addPieceTemplates(pieces);

    out.write(names::shell::kPictureFolder + std::string(kBoardTexture) + names::shell::kPictureExtension,
              paintBoardTexture());
}

}  // namespace content::game
