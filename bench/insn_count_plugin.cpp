// A QEMU TCG plugin that counts the guest instructions executed, and writes the count each time
// the guest enters a marker function: the instructions between two marks are the cost of the code
// the guest ran between its two calls of the marker, exact and the same on every run.
//
// Arguments: marker=ADDRESS (the marker function's entry, in hex, as nm gives it, with an ARM
// Thumb function's low bit cleared) and out=FILE (where each count goes, one line per mark).
// Loaded by qemu-user or qemu-system with -plugin FILE,marker=...,out=...
//
// Debian's QEMU ships no plugin header, so the few functions used are declared here, as QEMU's
// plugin interface version 1 (QEMU 7.2) defines them.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>

extern "C" {
using qemu_plugin_id_t = std::uint64_t;
struct qemu_info_t;
struct qemu_plugin_tb;
enum qemu_plugin_cb_flags { QEMU_PLUGIN_CB_NO_REGS };
enum qemu_plugin_op { QEMU_PLUGIN_INLINE_ADD_U64 };
using qemu_plugin_vcpu_tb_trans_cb_t = void (*)(qemu_plugin_id_t, qemu_plugin_tb*);
using qemu_plugin_vcpu_udata_cb_t = void (*)(unsigned int, void*);

void qemu_plugin_register_vcpu_tb_trans_cb(qemu_plugin_id_t id, qemu_plugin_vcpu_tb_trans_cb_t cb);
void qemu_plugin_register_vcpu_tb_exec_cb(qemu_plugin_tb* tb, qemu_plugin_vcpu_udata_cb_t cb,
                                          qemu_plugin_cb_flags flags, void* userdata);
void qemu_plugin_register_vcpu_tb_exec_inline(qemu_plugin_tb* tb, qemu_plugin_op op, void* ptr,
                                              std::uint64_t imm);
std::size_t qemu_plugin_tb_n_insns(const qemu_plugin_tb* tb);
std::uint64_t qemu_plugin_tb_vaddr(const qemu_plugin_tb* tb);

// NOLINTNEXTLINE: the name and type QEMU looks for
__attribute__((visibility("default"))) int qemu_plugin_version = 1;
__attribute__((visibility("default"))) int qemu_plugin_install(qemu_plugin_id_t id,
                                                               const qemu_info_t* info, int argc,
                                                               char** argv);
}

namespace {

// One guest processor, whose instructions are added up here, a translation block at a time.
std::uint64_t executed = 0;
std::uint64_t marker = 0;
std::ofstream out;

void mark(unsigned int /*vcpu*/, void* /*userdata*/) {
  // Written at once, so that nothing depends on how the emulator exits.
  out << executed << std::endl;
}

void translated(qemu_plugin_id_t /*id*/, qemu_plugin_tb* tb) {
  qemu_plugin_register_vcpu_tb_exec_inline(tb, QEMU_PLUGIN_INLINE_ADD_U64, &executed,
                                           qemu_plugin_tb_n_insns(tb));
  if (qemu_plugin_tb_vaddr(tb) == marker) {
    qemu_plugin_register_vcpu_tb_exec_cb(tb, mark, QEMU_PLUGIN_CB_NO_REGS, nullptr);
  }
}

}  // namespace

int qemu_plugin_install(qemu_plugin_id_t id, const qemu_info_t* /*info*/, int argc, char** argv) {
  const char* file = nullptr;
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "marker=", 7) == 0) {
      marker = std::strtoull(argv[i] + 7, nullptr, 16);
    } else if (std::strncmp(argv[i], "out=", 4) == 0) {
      file = argv[i] + 4;
    }
  }
  if (marker == 0 || file == nullptr) {
    std::cerr << "insn_count_plugin: needs marker=ADDRESS and out=FILE\n";
    return -1;
  }
  out.open(file);
  if (!out) {
    std::cerr << "insn_count_plugin: cannot write " << file << '\n';
    return -1;
  }
  qemu_plugin_register_vcpu_tb_trans_cb(id, translated);
  return 0;
}
