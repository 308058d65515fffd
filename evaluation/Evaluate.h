#pragma once

// What the evaluation's files share. The motion matrix they steer by is kept
// by the model, which forgets it when a grab ends.
#include "model/DragMotion.h"

// Whether the evaluation has a case for steps of type (even one that changes
// nothing); the step-type test asks it of every row.
bool StepHasEvaluation(int type);
