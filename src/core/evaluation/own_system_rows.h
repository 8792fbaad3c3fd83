#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/messages.h"

namespace kombora {

// A rows file that cannot be used (see own/own_rows_file.h): which file, where and why.
class RowsFileError : public std::runtime_error {
  public:
    explicit RowsFileError(MessageProblem problem);
    const MessageProblem& problem() const { return problem_; }

  private:
    MessageProblem problem_;
};

}  // namespace kombora
