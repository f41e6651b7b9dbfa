#pragma once
// The report page: one HTML5 page for a whole run of request lines, written
// as the lines are served. A title and the header of the run (program and
// version, no date), one section per line in input order (the nine values,
// and the design with its tables and two pictures, or the outcome with its
// reason), and a footer that counts the outcomes.
#include <string_view>

#include "html/markup_writer.h"
#include "html/match_picture.h"
#include "html/stub_picture.h"
#include "serve/served_request.h"

namespace msmatch {

// What the pictures of a served design are drawn from.
MatchPicture pictureOf(const ServedRequest& served);
// And the strips on its board, as the served assessment judged them.
BoardPictures boardPicturesOf(const ServedRequest& served);
// What the pictures of a no match's single-stub network are drawn from; for
// a designed network only.
StubPicture stubPictureOf(const ServedRequest& served);

class ReportPage {
 public:
  // version: the project version as --version gives it, without "msmatch ".
  ReportPage(MarkupWriter& out, std::string_view version);

  // The page's head and header.
  void begin();
  // The section of one served line.
  void add(const ServedRequest& served);
  // The footer and the end of the page.
  void end();

 private:
  MarkupWriter& out_;
  std::string_view version_;
  long long counts_[5] = {};  // by ServedOutcome
};

}  // namespace msmatch
