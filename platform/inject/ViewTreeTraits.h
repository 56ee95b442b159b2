#pragma once

namespace lumi {

// How the view and mediator maps walk a display tree of nodes of type Node. A display list
// specialises this for its base display object:
//
//   template <> struct ViewTreeTraits<Node> {
//       static Node* parent(const Node& n);                   // null at the top
//       template <typename F>
//       static void forEachChild(const Node& n, F&& visit);   // visit(const std::shared_ptr<Node>&)
//   };
//
// forEachChild must visit a snapshot of the children, in order, so that a visit may change
// the tree; the maps skip a child that was taken off before its turn.
template <typename Node>
struct ViewTreeTraits;

}  // namespace lumi
