#include "csv/csv_writer.h"

#include <cmath>

#include "console/number_chars.h"

namespace msmatch {
namespace {

bool needsQuotes(std::string_view cell) {
  return cell.find_first_of(",\"\r\n") != std::string_view::npos;
}

}  // namespace

void CsvWriter::real(Real value) {
  if (!std::isfinite(value)) return empty();
  beforeCell();
  emit(NumberChars(value).view());
}

void CsvWriter::number(double value) {
  if (!std::isfinite(value)) return empty();
  beforeCell();
  emit(NumberChars(value).view());
}

void CsvWriter::integer(long long value) {
  beforeCell();
  emit(NumberChars(value).view());
}

void CsvWriter::text(std::string_view cell) {
  beforeCell();
  if (!needsQuotes(cell)) return emit(cell);
  buffer_.put('"');
  for (std::size_t quote = cell.find('"'); quote != std::string_view::npos;
       quote = cell.find('"')) {
    emit(cell.substr(0, quote + 1));
    buffer_.put('"');
    cell.remove_prefix(quote + 1);
  }
  emit(cell);
  buffer_.put('"');
}

void CsvWriter::empty() { beforeCell(); }

void CsvWriter::endRow() {
  emit("\r\n");
  rowHasCell_ = false;
}

void CsvWriter::flush() { buffer_.flush(); }

void CsvWriter::beforeCell() {
  if (rowHasCell_) buffer_.put(',');
  rowHasCell_ = true;
}

}  // namespace msmatch
