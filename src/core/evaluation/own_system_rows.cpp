/*
 * Wraps a MessageProblem in a runtime_error whose what() is its text.
 */
#include "evaluation/own_system_rows.h"

namespace kombora {

RowsFileError::RowsFileError(MessageProblem problem)
    : std::runtime_error(problem.Text(1)), problem_(std::move(problem)) {}

}  // namespace kombora
