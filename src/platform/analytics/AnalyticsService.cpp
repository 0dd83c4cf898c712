/*
 * Routes reports to the installed service through one plain pointer, and to a service with empty
 * methods while that pointer is null.
 */
#include "platform/analytics/AnalyticsService.h"

namespace {

class NoAnalytics final : public AnalyticsService {
public:
    void Start(const std::string&, const std::string&) override {}
    void Event(const std::string&, const std::string&) override {}
    void StartLevel(const std::string&) override {}
    void FinishLevel(const std::string&) override {}
    void FailLevel(const std::string&) override {}
    void SetUploadEnabled(bool) override {}
};

// Built on first use, so it is ready even for a call made during static initialization.
NoAnalytics& builtIn() {
    static NoAnalytics service;
    return service;
}

AnalyticsService* installed = nullptr;

}  // namespace

void AnalyticsService::Use(AnalyticsService* service) {
    installed = service;
}

AnalyticsService& AnalyticsService::Current() {
    return installed != nullptr ? *installed : builtIn();
}
