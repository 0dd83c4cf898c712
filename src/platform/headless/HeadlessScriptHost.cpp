#include "platform/headless/HeadlessScriptHost.h"

bool HeadlessScriptHost::Screenshot(const std::string& path, std::string& error) {
    if (!screenshot_) {
        error = "this run has no renderer to take screenshots with";
        return false;
    }
    return screenshot_(path, error);
}
