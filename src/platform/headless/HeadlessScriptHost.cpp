/*
 * Routes screenshots and printed text to optional callbacks: without one, a screenshot fails with
 * a reason and text goes to the base host.
 */
#include "platform/headless/HeadlessScriptHost.h"

bool HeadlessScriptHost::Screenshot(const std::string& path, std::string& error) {
    if (!screenshot_) {
        error = "this run has no renderer to take screenshots with";
        return false;
    }
    return screenshot_(path, error);
}

void HeadlessScriptHost::Print(std::string_view text) {
    if (output_) {
        output_(text);
    } else {
        ScriptHost::Print(text);
    }
}
