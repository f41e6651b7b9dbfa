#include "html/html_report.h"

#include "html/report_page.h"
#include "serve/request_service.h"

namespace msmatch {

void runHtmlReport(ByteSource& input, MarkupWriter& out, std::string_view version,
                   const ServiceOptions& options, const ServedHook& eachServed,
                   long long fullSections) {
  RequestService requests(input, options);
  ReportPage page(out, version, fullSections, networksShownFor(options.networks));
  page.begin();
  ServedRequest served;
  while (requests.serveNext(served)) {
    if (eachServed) eachServed(served);
    page.add(served);
  }
  page.end();
}

}  // namespace msmatch
