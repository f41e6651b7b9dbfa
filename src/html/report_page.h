#pragma once
// The report page: one HTML5 page for a whole run of request lines, written
// as the lines are served. A title and the header of the run (program and
// version, no date), one section per line in input order (the nine values,
// and the design with its tables and two pictures, or the outcome with its
// reason) for the first lines, one table row a line after them (outcome,
// widths, return loss, band) with a note of how many have rows only, and a
// footer that counts the outcomes. What every picture draws alike (the
// Smith chart's grid, the plots' clip) is written once, at the top.
#include <string_view>
#include <variant>

#include "html/markup_writer.h"
#include "html/match_picture.h"
#include "html/stub_picture.h"
#include "serve/network_kinds.h"
#include "serve/served_request.h"

namespace msmatch {

// What the pictures of a served design are drawn from.
MatchPicture pictureOf(const ServedRequest& served);
// And the strips on its board, as the served assessment judged them.
BoardPictures boardPicturesOf(const ServedRequest& served);
// What the pictures of a no match's single-stub network are drawn from; for
// a designed network only.
StubPicture stubPictureOf(const ServedRequest& served);

// How many lines have their full section unless told (--html-sections):
// a section is some kilobytes, a row some hundred bytes, so that a page of a
// million lines stays within what a browser opens.
inline constexpr long long defaultFullSections = 100;
// The most --html-sections takes.
inline constexpr long long mostFullSections = 1000000;

class ReportPage {
 public:
  // version: the project version as --version gives it, without "msmatch ".
  // The lines after the first fullSections have a row each, not a section.
  // Every network of a list shown: each full section ends with a table of
  // every network served.
  ReportPage(MarkupWriter& out, std::string_view version,
             long long fullSections = defaultFullSections,
             NetworksShown networksShown = NetworksShown::outcomesOwn);

  // The page's head and header.
  void begin();
  // The section of one served line.
  void add(const ServedRequest& served);
  // The footer and the end of the page.
  void end();

 private:
  void writeSharedDrawings();
  void openRows(long long firstLine);
  void closeRows();

  MarkupWriter& out_;
  std::string_view version_;
  long long fullSections_;
  NetworksShown networksShown_;
  long long counts_[std::variant_size_v<ServedOutcome>] = {};  // by the outcome's index
  long long stubDesigns_ = 0;  // of the no matches, those a single stub matches
  long long lines_ = 0;
  long long rows_ = 0;
  long long firstRowLine_ = 0;
  long long lastRowLine_ = 0;
};

}  // namespace msmatch
