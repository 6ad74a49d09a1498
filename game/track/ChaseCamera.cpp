/*
 * Finds the SmoothFollow on a camera object for the track volumes. The run-time lookup logs what
 * is missing, while the scene check collects the same two cases, no camera and no SmoothFollow, as
 * problem texts.
 */
#include "game/track/ChaseCamera.h"

#include "game/train/SmoothFollow.h"
#include "platform/core/Format.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

SmoothFollow* ChaseCamera::of(const rd::GameObject* camera, const rd::Component& volume) {
    if (!camera) {
        rd::Log::error(rd::format("{}: Camera names no chase camera to move", volume.describe()));
        return nullptr;
    }
    SmoothFollow* chase = camera->getComponent<SmoothFollow>();
    if (!chase)
        rd::Log::error(
            rd::format("{}: Camera {} has no SmoothFollow to move", volume.describe(), camera->path()));
    // May be null after the error above, so callers must test it before moving the camera.
    return chase;
}

void ChaseCamera::check(const rd::GameObject* camera, std::vector<std::string>& problems) {
    if (!camera)
        problems.push_back("Camera names no chase camera");
    else if (!camera->getComponent<SmoothFollow>())
        problems.push_back(rd::format("Camera {} has no SmoothFollow", camera->path()));
}
