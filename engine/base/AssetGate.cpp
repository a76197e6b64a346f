/*
 * Holds the process-wide gate pointer; replacing it does not delete the old gate.
 */
#include "engine/base/AssetGate.h"

namespace eng {

namespace {
AssetGate* installed = nullptr;
}  // namespace

void setAssetGate(AssetGate* gate) { installed = gate; }

AssetGate* assetGate() { return installed; }

}  // namespace eng
