/*
 * Builds the fatal error text under a fixed heading; code 0 and an empty message each leave out
 * their part.
 */
#include "platform/text.h"
#include "platform/window.h"

namespace platform {

std::string FatalErrorText(std::int32_t code, std::string_view message) {
    std::string text = "运行时出错!\r\n\r\n";
    if (code != 0) {
        text += "错误代码：";
        text += ToText(code);
        text += "\r\n\r\n";
    }
    if (!message.empty()) {
        text += "错误信息：";
        text += message;
    }
    return text;
}

} // namespace platform
