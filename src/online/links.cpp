/*
 * Guards the way from a link in the game to the browser, and answers with a toast whenever no page
 * opens.
 */
#include "online/links.h"

#include "engine/host/device.h"
#include "kit/screen.h"

void open_link(const std::string& url) {
    if (url.empty()) return kit::toast("아직 연결된 페이지가 없습니다.");
    const bool is_web_page = url.starts_with("https://") || url.starts_with("http://");
    if (!is_web_page || !device().open_url(url)) kit::toast("페이지를 열 수 없습니다.");
}
