/*
 * Walks the scene graph depth first and turns each node into one JSON object, with its children
 * nested in drawing order. The JSON type keeps insertion order, so the order of the assignments is
 * the order of the keys in the dump.
 */
#include "engine/scene/NodeDump.h"

#include <cmath>

namespace eng {

double dumpNumber(float v) { return std::round(double(v) * 10000.0) / 10000.0; }

nlohmann::ordered_json dumpTree(const Node* node) {
    nlohmann::ordered_json j;
    j["class"] = node->className();
    j["name"] = node->name();
    // Runs here so that class-specific fields follow the name; a key that is also set below would
    // be overwritten.
    node->dumpFields(j);
    j["x"] = dumpNumber(node->position().x);
    j["y"] = dumpNumber(node->position().y);
    j["anchor"] = {dumpNumber(node->anchorPoint().x), dumpNumber(node->anchorPoint().y)};
    j["scaleX"] = dumpNumber(node->scaleX());
    j["scaleY"] = dumpNumber(node->scaleY());
    j["rotation"] = dumpNumber(node->rotation());
    j["visible"] = node->isVisible();
    j["opacity"] = node->opacity();
    j["color"] = {node->color().r, node->color().g, node->color().b};
    j["z"] = node->zOrder();
    j["tag"] = node->tag();
    Rect b = node->boundingBox();
    j["box"] = {dumpNumber(b.origin.x), dumpNumber(b.origin.y), dumpNumber(b.size.width), dumpNumber(b.size.height)};
    j["actions"] = node->numberOfRunningActions();
    auto children = nlohmann::ordered_json::array();
    for (auto& c : node->children()) children.push_back(dumpTree(c.get()));
    j["children"] = std::move(children);
    return j;
}

}  // namespace eng
