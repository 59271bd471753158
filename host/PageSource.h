// Recognised pages from hOCR files and from images.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "zontak/CPage.h"

// The name is the file's, with the page's number when it has several.
using PageHandler = std::function<void(CPage& page, const std::string& name)>;

// Hands over the file's pages one by one. Throws when the file cannot be read or recognised.
void ReadPages(const std::string& path, const PageHandler& handle);

// For the store, which keeps no pixels. Null when the file cannot be read.
std::shared_ptr<CPage> LoadImagePage(const char16_t* path, int32_t pageNumber);
