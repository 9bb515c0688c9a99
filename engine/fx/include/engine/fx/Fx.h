#pragma once

// Animation effects: the feedback player and its steps, curves, haptics, the UI particle effect and the
// typewriter (namespace Engine).
#include "engine/fx/AnchoredPositionStep.h"
#include "engine/fx/AnimationCurve.h"
#include "engine/fx/Audio.h"
#include "engine/fx/CanvasGroupAlphaStep.h"
#include "engine/fx/Easing.h"
#include "engine/fx/FeedbackPlayer.h"
#include "engine/fx/GraphicColorStep.h"
#include "engine/fx/HapticStep.h"
#include "engine/fx/Haptics.h"
#include "engine/fx/LocalScaleStep.h"
#include "engine/fx/PauseStep.h"
#include "engine/fx/RotationStep.h"
#include "engine/fx/SetActiveStep.h"
#include "engine/fx/SoundStep.h"
#include "engine/fx/Tween.h"
