#pragma once
// The front end for reports: every request line of the input, read as the
// JSON lines read it, rendered into one HTML page for a browser or a printer.
#include <string_view>

#include "console/key_decoder.h"
#include "html/markup_writer.h"
#include "html/report_page.h"
#include "serve/request_service.h"
#include "serve/served_hook.h"

namespace msmatch {

// Serves every line of the input into the page, then ends the page. An
// input that flushes the writer before every read that may wait (FileBytes
// does) lets a reader see the page grow.
// eachServed, when given, is called with each line before its section is
// written. The lines after the first fullSections have a row, not a section.
void runHtmlReport(ByteSource& input, MarkupWriter& out, std::string_view version,
                   const ServiceOptions& options = {}, const ServedHook& eachServed = {},
                   long long fullSections = defaultFullSections);

}  // namespace msmatch
