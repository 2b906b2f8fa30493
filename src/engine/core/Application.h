#pragma once
// App-wide switches of the running engine: target frame rate and quitting.
// Quit ends the frame loop after the current frame; components then get
// OnApplicationQuit.

class Application {
public:
    static void SetTargetFrameRate(int framesPerSecond);
    static int TargetFrameRate();
    static void Quit();
    static bool IsPlaying();
};
