/*
 * Stands in for a phone's services in tests: the public fields set the answers to give beforehand,
 * and the flags and counters show afterwards what was asked. Callbacks run before the asking call
 * returns, so a test need not wait for them; an empty callback is counted but not run.
 */
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "services/IMobileServicesPlatform.h"

// A services package whose region and country are told, and which counts what it was asked.
class ScriptedServicesPlatform : public IMobileServicesPlatform {
public:
    void RequestIsInEea(std::function<void(EeaRegion)> onAnswer) override {
        ++regionQuestions;
        if (onAnswer) onAnswer(region);
    }
    std::string CountryCode() const override { return country; }
    void GrantConsent() override {
        consentGranted = true;
        ++grants;
    }
    void RevokeConsent() override {
        consentGranted = false;
        ++revokes;
    }
    bool IsConsentGranted() const override { return consentGranted; }
    bool CanRequestRating() const override { return !ratingStopped; }
    // Answers even after StopRatingRequests, since only CanRequestRating reflects the stop; a
    // caller that skips that check therefore shows up in ratingRequests.
    void RequestRating(std::function<void(int)> onAnswer) override {
        ++ratingRequests;
        if (onAnswer) onAnswer(ratingAnswer);
    }
    void StopRatingRequests() override { ratingStopped = true; }
    bool IsRuntimeStarted() const override { return runtimeStarted; }
    void StartRuntime() override {
        runtimeStarted = true;
        ++runtimeStarts;
    }

    EeaRegion region = EeaRegion::INSIDE;
    std::string country = "PL";
    bool consentGranted = false;
    bool ratingStopped = false;
    bool runtimeStarted = false;
    int ratingAnswer = 0;
    int regionQuestions = 0;
    int grants = 0;
    int revokes = 0;
    int ratingRequests = 0;
    int runtimeStarts = 0;
};
