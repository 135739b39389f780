#include "core/text/proof_line.h"

namespace kalvo {

void AppendProof(FragmentText& out, const Texts& texts, ProofClaim proof) {
  out << texts.headerProof;
  if (proof.Simulated()) {
    out << texts.proofRunIn << SimulatorName(proof.simulator) << texts.proofRunInEnd;
  } else {
    out << texts.proofCompiled;
  }
  out.EndLine();
}

}  // namespace kalvo
