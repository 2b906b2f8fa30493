#pragma once
// A press of the back key from outside the window's own input (the browser's
// back button or gesture), queued as SDL key events so the next frame reads it
// the way it reads the Android back key.

// Queues a press and release of the back key; the platform sees pending events.
void PushBackKeyPress();
