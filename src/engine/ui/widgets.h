#pragma once

// The widgets that nearly every screen uses, in one line.

#include "engine/localization/localization.h"
#include "engine/render/canvas.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout_group.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/toggle.h"
