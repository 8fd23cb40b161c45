// The jigsaw scene as the shell meets it before its own behaviour exists: it keeps the
// shell and its root clip, and the calls the shell makes on it change nothing yet.
#include "puzzle/GamePazzle.h"

GamePazzle::GamePazzle(Main* stage, fw::MovieClipPtr root) : _myStage(stage), _root(std::move(root)) {}
void GamePazzle::set_init() {}
void GamePazzle::restart(const std::string&, int, const std::string&, int, int) {}
void GamePazzle::load_start(const std::string&) {}
void GamePazzle::AnimationStop() {}
void GamePazzle::AnimationReStart() {}
void GamePazzle::reSet_Option() {}
void GamePazzle::remove() {}
