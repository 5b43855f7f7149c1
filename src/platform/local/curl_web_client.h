#pragma once

#include <memory>

class WebClient;

// Web requests through libcurl, for file, http and https addresses. It costs nothing until the first request.
std::unique_ptr<WebClient> MakeCurlWebClient();
