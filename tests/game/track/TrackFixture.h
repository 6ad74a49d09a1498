#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/ServicesSystem.h"
#include "platform/spline/SplineFollower.h"
#include "support/EngineFixture.h"

#include <cmath>
#include <functional>
#include <stdexcept>
#include <string>

// What the track tests share: one physics step per frame, volumes and bodies made in code over
// a fixture scene, and a count of the device's vibrations.
class TrackFixture : public EngineFixture {
protected:
    static constexpr double kStep = 0.02;

    void SetUp() override {
        EngineFixture::SetUp();
        rd::ServicesSystem::device().setVibrationHandler([this] { ++vibrations; });
    }

    static void storeMode(int mode) {
        auto& prefs = rd::PreferenceStore::current();
        prefs.setInt("CurrentMode", mode);
        prefs.setInt("CurrentLevel", 0);
        prefs.setInt("currentPlayer", 0);
        prefs.setInt("PlayedFirstTime", 1);
    }

    // A box at `position` (trigger by default), tagged, carrying component T.
    template <class T>
    T& volume(const std::string& tag, rd::Vec3 position, rd::Vec3 size = {12, 6, 2}, bool trigger = true) {
        rd::GameObject& object = rd::GameObject::create(tag + " volume");
        object.setTag(tag);
        object.transform().setPosition(position);
        auto* box = object.addComponent<rd::BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return *object.addComponent<T>();
    }

    // A kinematic body that the test moves by hand, tagged `tag`, far from everything.
    static rd::GameObject& strayBody(const std::string& tag) {
        rd::GameObject& object = rd::GameObject::create(tag + " body");
        object.setTag(tag);
        object.transform().setPosition({100, 0, -100});
        object.addComponent<rd::BoxCollider>()->size = {1, 1, 1};
        auto* body = object.addComponent<rd::Rigidbody>();
        body->isKinematic = true;
        body->useGravity = false;
        return object;
    }

    void runFor(double seconds) { frames(static_cast<int>(std::lround(seconds / kStep)), kStep); }
    // Runs frame by frame until `done` holds, for at most `limit` seconds of real time.
    bool runUntil(const std::function<bool()>& done, double limit = 30) {
        const double until = rd::Time::unscaledTime() + limit;
        while (!done()) {
            if (rd::Time::unscaledTime() > until) return false;
            frames(1, kStep);
        }
        return true;
    }

    static rd::GameObject& object(const std::string& path) {
        rd::GameObject* found = rd::Scene::active() ? rd::Scene::active()->find(path) : nullptr;
        if (!found) throw std::runtime_error("the scene has no object " + path);
        return *found;
    }
    static bool active(const std::string& path) { return object(path).activeInHierarchy(); }
    template <class T> static T& component(const std::string& path) {
        T* found = object(path).getComponent<T>();
        if (!found) throw std::runtime_error("the object " + path + " has no such component");
        return *found;
    }

    // Log lines of this test that read exactly `text`.
    static std::size_t logLines(const std::string& text) {
        std::size_t count = 0;
        for (const std::string& line : rd::Log::lines())
            count += line == text ? 1 : 0;
        return count;
    }

    int vibrations = 0;
};
