#pragma once

#include <memory>
#include <optional>

#include "engine/scene/node.h"

struct CloneOptions {
    bool activate = false;
    std::optional<Vec2> position;
};

// Copies a tree in two passes, first the objects and then their bound fields, so that every reference finds
// its twin.
class Cloner {
public:
    static Node& Instantiate(const Node& source, Node& parent, const CloneOptions& options = {});

private:
    static std::shared_ptr<Node> CopyObjects(Node& source);
    static void CopyFields(Node& source);
    static void ForgetTwins(Node& source);
};
