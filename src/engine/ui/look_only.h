#pragma once

class Node;

// Takes away every component under the root but those that shape how it looks (drawables, controls, lists, layout,
// canvases, clips), so that a layout can be pictured or measured without a running game, whose components would
// hide most of what they hold.
void StripBehaviour(Node& root);
