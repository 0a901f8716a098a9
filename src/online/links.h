#pragma once

#include <string>

// Opens a web page in the browser, or tells the player why it cannot.
void open_link(const std::string& url);
