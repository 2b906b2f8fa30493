/*
 * Passes each call to the current engine. With none, the setters do nothing, the frame rate reads
 * 0 and IsPlaying is false.
 */
#include "engine/core/Application.h"

#include "engine/core/Engine.h"

void Application::SetTargetFrameRate(int framesPerSecond) {
    if (Engine* engine = Engine::Current()) engine->SetTargetFrameRate(framesPerSecond);
}

int Application::TargetFrameRate() {
    Engine* engine = Engine::Current();
    return engine ? engine->TargetFrameRate() : 0;
}

void Application::Quit() {
    if (Engine* engine = Engine::Current()) engine->Quit();
}

bool Application::IsPlaying() {
    Engine* engine = Engine::Current();
    return engine && !engine->QuitRequested();
}
