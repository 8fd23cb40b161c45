#pragma once

#include <memory>

#include "fw/display/DisplayObjectContainer.h"
#include "shell/Main.h"

// The document object: the one shell of the run. It stands in its container before any of
// the shell's construction runs, and announces "addedToStage" after it.
class DocumentClass : public Main {
public:
    DocumentClass() = default;
    static std::shared_ptr<DocumentClass> create(const std::shared_ptr<fw::DisplayObjectContainer>& container);
};
