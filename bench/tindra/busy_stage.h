// The benchmarks' busy stage: stage 21 (eight wall saws) played back from a
// run that throws the rope up in mid-air and pumps a swing, with 92 more
// objects around the heroine and 60 effects in the air.
#pragma once

// Starts the playback of stage 21 and runs `frame` 40 times (she hangs on
// the rope, swinging), then adds the objects and effects.
void MakeBusyStage(void (*start)(), void (*frame)());
// The start as the stage select's replay row makes it (the run in its slot).
void StartBusyPlayback();
