#pragma once
// "//Proof: ...": how a fragment is proven, the one line every fragment
// writer puts in its header.

#include "core/hardware/proof.h"
#include "core/text/fragment_text.h"
#include "core/text/texts.h"

namespace kalvo {

// Run in the simulator named, or built against the part's header and
// checked by a model.
void AppendProof(FragmentText& out, const Texts& texts, ProofClaim proof);

}  // namespace kalvo
