// Type inspection: does a field's type name a type parameter, and does it involve a lifetime?
#pragma once

#include "param_env.h"
#include "syntax/cst.h"

namespace tw {

struct TypeFlags {
  bool type_param = false;  // a type parameter stands in it as a bare identifier
  bool lifetime = false;    // a lifetime other than 'static, or a borrowing parameter
};

TypeFlags check_type_for_parameters(const Node& type, const ParamEnv& env);

}  // namespace tw
