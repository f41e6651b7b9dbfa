// The skip-ahead width search against the walk on a seeded sweep of
// requests, with the count of every way the designs ended; or the sweep's
// requests as input lines of the dialogue.
//
//   width_search_sweep [--requests N] [--seed S] [--from I] [--jobs J] [--walk-budget P]
//   width_search_sweep --lines N [--seed S] [--from I]
//   width_search_sweep --request LINE
//
// The walk of a request stops after its budget of passes (2,000,000 unless
// given); such a request is held only to the search's bound on measurements,
// and its ending is listed apart. Exit status 0 when every request agrees, 1
// when one does not (each disagreement is printed with its input line), 2 for
// a bad argument.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "request_sweep.h"
#include "search_comparison.h"

namespace {

using msmatch::sweep::RequestKind;

struct Options {
  std::uint64_t requests = 1000000;
  std::uint64_t seed = 1;
  std::uint64_t from = 0;
  int jobs = 1;
  int walkBudget = msmatch::sweep::defaultWalkBudget;
  bool lines = false;
  std::string request;  // one typed line to compare
};

struct Tally {
  std::uint64_t requests = 0;
  std::uint64_t walkPasses = 0;
  std::uint64_t measurements = 0;
  int mostEvaluated = 0;
  std::uint64_t mostEvaluatedAt = 0;

  void add(const Tally& other) {
    requests += other.requests;
    walkPasses += other.walkPasses;
    measurements += other.measurements;
    if (other.mostEvaluated > mostEvaluated) {
      mostEvaluated = other.mostEvaluated;
      mostEvaluatedAt = other.mostEvaluatedAt;
    }
  }
};

struct Results {
  std::map<std::string, Tally> byEnding;
  std::map<std::string, Tally> byKind;
  std::vector<std::string> disagreements;
};

constexpr std::size_t disagreementsShown = 20;

void compareOne(const Options& o, std::uint64_t index, Results& results) {
  RequestKind kind;
  const msmatch::DesignRequest request = msmatch::sweep::sweepRequest(o.seed, index, &kind);
  const msmatch::sweep::SearchComparison c = msmatch::sweep::compareSearches(request, o.walkBudget);
  Tally one;
  one.requests = 1;
  one.walkPasses = static_cast<std::uint64_t>(c.walk.passes);
  one.measurements = static_cast<std::uint64_t>(c.fast.measurements);
  one.mostEvaluated = c.fast.measurements;
  one.mostEvaluatedAt = index;
  results.byEnding[c.walkOverBudget ? c.ending + " (walk over budget)" : c.ending].add(one);
  results.byKind[msmatch::sweep::kindName(kind)].add(one);
  if (!c.agrees && results.disagreements.size() < disagreementsShown) {
    results.disagreements.push_back("request " + std::to_string(index) + " (" +
                                    msmatch::sweep::requestLine(request) + "): " + c.difference);
  }
}

// Results as lines through a pipe, from a worker to the parent.
void writeResults(FILE* out, const Results& results) {
  for (const auto& [table, entries] :
       {std::pair{'E', &results.byEnding}, std::pair{'K', &results.byKind}}) {
    for (const auto& [name, t] : *entries) {
      std::fprintf(out, "%c\t%s\t%llu\t%llu\t%llu\t%d\t%llu\n", table, name.c_str(),
                   static_cast<unsigned long long>(t.requests),
                   static_cast<unsigned long long>(t.walkPasses),
                   static_cast<unsigned long long>(t.measurements), t.mostEvaluated,
                   static_cast<unsigned long long>(t.mostEvaluatedAt));
    }
  }
  for (const std::string& d : results.disagreements) std::fprintf(out, "D\t%s\n", d.c_str());
}

void readResults(FILE* in, Results& results) {
  char line[4096];
  while (std::fgets(line, sizeof line, in) != nullptr) {
    line[std::strcspn(line, "\n")] = '\0';
    if (line[0] == 'D') {
      if (results.disagreements.size() < disagreementsShown)
        results.disagreements.push_back(line + 2);
      continue;
    }
    char* fields[7];
    int count = 0;
    for (char* field = std::strtok(line, "\t"); field != nullptr && count < 7;
         field = std::strtok(nullptr, "\t")) {
      fields[count++] = field;
    }
    if (count != 7) continue;
    Tally t;
    t.requests = std::strtoull(fields[2], nullptr, 10);
    t.walkPasses = std::strtoull(fields[3], nullptr, 10);
    t.measurements = std::strtoull(fields[4], nullptr, 10);
    t.mostEvaluated = std::atoi(fields[5]);
    t.mostEvaluatedAt = std::strtoull(fields[6], nullptr, 10);
    (fields[0][0] == 'E' ? results.byEnding : results.byKind)[fields[1]].add(t);
  }
}

// The workers take every jobs-th request each.
Results sweep(const Options& o) {
  Results results;
  if (o.jobs == 1) {
    for (std::uint64_t i = 0; i < o.requests; ++i) compareOne(o, o.from + i, results);
    return results;
  }
  std::vector<std::pair<pid_t, FILE*>> workers;
  for (int job = 0; job < o.jobs; ++job) {
    int fds[2];
    if (pipe(fds) != 0) {
      std::perror("pipe");
      std::exit(2);
    }
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid < 0) {
      std::perror("fork");
      std::exit(2);
    }
    if (pid == 0) {
      close(fds[0]);
      Results mine;
      for (std::uint64_t i = static_cast<std::uint64_t>(job); i < o.requests;
           i += static_cast<std::uint64_t>(o.jobs)) {
        compareOne(o, o.from + i, mine);
      }
      FILE* out = fdopen(fds[1], "w");
      writeResults(out, mine);
      std::fclose(out);
      _exit(0);
    }
    close(fds[1]);
    workers.emplace_back(pid, fdopen(fds[0], "r"));
  }
  for (auto& [pid, in] : workers) {
    readResults(in, results);
    std::fclose(in);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      results.disagreements.push_back("a worker ended abnormally");
    }
  }
  return results;
}

void printTable(const char* heading, const std::map<std::string, Tally>& entries) {
  std::printf("\n  %-40s %10s %14s %12s %9s\n", heading, "requests", "walk passes", "measured",
              "most");
  for (const auto& [name, t] : entries) {
    std::printf("  %-40s %10llu %14llu %12llu %9d\n", name.c_str(),
                static_cast<unsigned long long>(t.requests),
                static_cast<unsigned long long>(t.walkPasses),
                static_cast<unsigned long long>(t.measurements), t.mostEvaluated);
  }
}

bool parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string option = argv[i];
    if (i + 1 == argc) return false;
    const char* value = argv[++i];
    if (option == "--request") {
      o.request = value;
      continue;
    }
    char* end = nullptr;
    const unsigned long long number = std::strtoull(value, &end, 10);
    if (*value == '\0' || *end != '\0') return false;
    if (option == "--requests") {
      o.requests = number;
    } else if (option == "--lines") {
      o.requests = number;
      o.lines = true;
    } else if (option == "--seed") {
      o.seed = number;
    } else if (option == "--from") {
      o.from = number;
    } else if (option == "--walk-budget" && number >= 1 && number <= 2000000000) {
      o.walkBudget = static_cast<int>(number);
    } else if (option == "--jobs" && number >= 1 && number <= 256) {
      o.jobs = static_cast<int>(number);
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parse(argc, argv, o)) {
    std::fprintf(stderr,
                 "usage: width_search_sweep [--requests N] [--seed S] [--from I] [--jobs J]"
                 " [--walk-budget P]\n"
                 "       width_search_sweep --lines N [--seed S] [--from I]\n"
                 "       width_search_sweep --request LINE\n");
    return 2;
  }
  if (!o.request.empty()) {
    const msmatch::sweep::SearchComparison c =
        msmatch::sweep::compareSearches(msmatch::sweep::typedRequest(o.request), o.walkBudget);
    std::printf("%s: %s; walk %d passes%s, skip-ahead search %d measured%s%s\n", o.request.c_str(),
                c.ending.c_str(), c.walk.passes, c.walkOverBudget ? " (over its budget)" : "",
                c.fast.measurements,
                c.agrees ? ", the same bits" : "; DIFFERS: ", c.difference.c_str());
    return c.agrees ? 0 : 1;
  }
  if (o.lines) {
    for (std::uint64_t i = 0; i < o.requests; ++i) {
      const msmatch::DesignRequest r = msmatch::sweep::sweepRequest(o.seed, o.from + i);
      const std::string line = msmatch::sweep::requestLine(r);
      const msmatch::DesignRequest back = msmatch::sweep::typedRequest(line);
      if (std::memcmp(&back, &r, sizeof r) != 0) {
        std::fprintf(stderr, "request %llu: the line %s does not type back to its values\n",
                     static_cast<unsigned long long>(o.from + i), line.c_str());
        return 1;
      }
      std::printf("%s\n", line.c_str());
    }
    return 0;
  }

  const Results results = sweep(o);
  std::printf(
      "width_search_sweep: requests %llu to %llu of seed %llu, the skip-ahead search "
      "against the walk\n",
      static_cast<unsigned long long>(o.from),
      static_cast<unsigned long long>(o.from + o.requests - 1),
      static_cast<unsigned long long>(o.seed));
  printTable("how the design ended", results.byEnding);
  printTable("kind of request", results.byKind);
  Tally all;
  for (const auto& [name, t] : results.byEnding) all.add(t);
  std::printf(
      "\n  the search measured at most %d strips (request %llu), %.2f on average;\n"
      "  the walk's passes would have been %.1f on average\n",
      all.mostEvaluated, static_cast<unsigned long long>(all.mostEvaluatedAt),
      static_cast<double>(all.measurements) / static_cast<double>(all.requests),
      static_cast<double>(all.walkPasses) / static_cast<double>(all.requests));
  if (results.disagreements.empty()) {
    std::printf(
        "\nall %llu requests agree: the same ending and the same bits in every quantity where the "
        "walk ended within its budget, and at most %d measurements each\n",
        static_cast<unsigned long long>(all.requests), msmatch::measurementsPerRequest);
    return 0;
  }
  std::printf("\nDISAGREEMENTS (the first %zu):\n", results.disagreements.size());
  for (const std::string& d : results.disagreements) std::printf("  %s\n", d.c_str());
  return 1;
}
