// ClippingNode: see ClippingNode.h.
#include "engine/ui/ClippingNode.h"

namespace engine {

ClippingNode* ClippingNode::create() { return create(nullptr); }

ClippingNode* ClippingNode::create(Node* stencil) {
  auto* node = new ClippingNode();
  if (!node->init()) {
    delete node;
    return nullptr;
  }
  node->setStencil(stencil);
  node->autorelease();
  return node;
}

ClippingNode::~ClippingNode() {
  if (stencil_) stencil_->release();
}

void ClippingNode::setStencil(Node* stencil) {
  if (stencil == stencil_) return;
  if (stencil) stencil->retain();
  if (stencil_) {
    if (isRunning()) stencil_->onExit();
    stencil_->release();
  }
  stencil_ = stencil;
  if (stencil_ && isRunning()) stencil_->onEnter();
}

// The stencil is not a child, but it enters and leaves the scene with the clipping node so its
// own timers and actions (an animated mask) run while it is shown.
void ClippingNode::onEnter() {
  Node::onEnter();
  if (stencil_) stencil_->onEnter();
}

void ClippingNode::onExit() {
  if (stencil_) stencil_->onExit();
  Node::onExit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

}  // namespace engine
