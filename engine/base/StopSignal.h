#pragma once
// Asking the process to end. SIGTERM and SIGINT only set a flag; the
// platform's frame loop reads it between frames, so the frame in progress
// ends whole, and the process shuts down as at any other end (settings
// written, services stopped) and exits 0. A second signal ends it at once.
namespace eng {

// Called by an executable's platform. A library leaves signals to its host.
void catchStopSignals();
// The signal that asked for the stop, or 0.
int stopSignal();

}  // namespace eng
