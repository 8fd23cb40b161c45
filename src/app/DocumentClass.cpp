#include "app/DocumentClass.h"

#include "fw/events/Event.h"

std::shared_ptr<DocumentClass> DocumentClass::create(const std::shared_ptr<fw::DisplayObjectContainer>& container) {
    auto document = std::make_shared<DocumentClass>();
    // On the stage first: the shell's construction reads the window through the stage and
    // listens on it.
    container->addChild(document);
    document->construct();
    fw::Event added(fw::Event::ADDED_TO_STAGE, false, false);
    document->dispatchEvent(added);
    return document;
}
