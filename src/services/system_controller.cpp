/*
 * On a restart, puts the three readiness flags back to false.
 */
#include "services/system_controller.h"

namespace {

const OnRestart reset{[] {
    SystemVariable::analyticsReady = false;
    SystemVariable::updateReady = false;
    SystemVariable::assetReady = false;
}};

}  // namespace
