/*
 * Turns a binary forms package into indented text and reads string packages into maps from id to
 * text. The dumper walks the same opcode stream twice: the first pass prints nothing and records
 * varstore names and question storage, the second prints with those tables filled. Both passes
 * share one walk, which keeps a stack of closing words in step with the indent depth and hands the
 * expression after a conditional opcode to a small postfix evaluator. The string readers run
 * separately, and a map they return can be passed to the dump to show texts beside ids. Malformed
 * input ends in a std::runtime_error.
 */
#include "IfrDump.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include <Uefi/Hii/Ifr.h>

namespace hii {
namespace {

[[noreturn]] void Bad(const std::string &what) {
  throw std::runtime_error("malformed data: " + what);
}

// Returns the package bytes: strips the UINT32 length prefix of a blob when it matches.
std::pair<const uint8_t *, size_t> Unwrap(const Bytes &data, uint8_t type) {
  // The prefix is recognised by its value: the first word equals the whole size and the next word
  // has a nonzero type in its top byte. A bare package cannot easily pass for this, because its
  // own type byte makes the first word at least 0x1000000.
  const uint8_t *p = data.data();
  size_t n = data.size();
  if (n >= 8 && Get32(p) == n && (Get32(p + 4) >> 24) != 0) {
    p += 4;
    n -= 4;
  }
  // The dumper reads the four-byte header without a check of its own, so this test has to come
  // first.
  if (n < 4)
    Bad("shorter than a package header");
  (void)type;
  return {p, n};
}

// Keeps each text on one line of the dump and makes its end unambiguous. Control characters other
// than the newline become four hex digits, so a tab shows as \x0009, which with its terminator
// takes seven of the eight bytes in the buffer.
std::string Quote(const std::u16string &s) {
  std::string out = "\"";
  for (char16_t c : s) {
    if (c == u'"' || c == u'\\') {
      out.push_back('\\');
      out.push_back(static_cast<char>(c));
    } else if (c == u'\n') {
      out += "\\n";
    } else if (c < 0x20 || c == 0x7F) {
      char b[8];
      std::snprintf(b, sizeof b, "\\x%04X", static_cast<unsigned>(c));
      out += b;
    } else {
      out += EncodeUtf8(std::u16string(1, c));
    }
  }
  return out + "\"";
}

std::string Hex4(uint32_t v) {
  char b[16];
  std::snprintf(b, sizeof b, "0x%04X", v);
  return b;
}

class Dumper {
public:
  Dumper(const uint8_t *p, size_t n, const std::map<uint16_t, std::u16string> *s)
      : Data(p), Size(n), Strings(s) {}

  std::string Run() {
    uint32_t header = Get32(Data);
    // The header word packs the length into the low 24 bits and the package type into the high 8.
    size_t len = header & 0xFFFFFF;
    if ((header >> 24) != EFI_HII_PACKAGE_FORMS)
      Bad("not a forms package");
    // The length counts the header itself, hence the minimum of 4. A package shorter than the
    // buffer is accepted, and the bytes after it are not walked.
    if (len < 4 || len > Size)
      Bad("package length " + std::to_string(len));
    // First pass: varstore names and question storage, so conditions can name what they test.
    Walk(len, true);
    // With the tables complete, a condition can show the storage of a question that is defined
    // further down than the condition.
    Walk(len, false);
    // Depth is still above zero when a scope has no END opcode. The walk itself does not reject
    // that, so it is checked here once the printing pass is done.
    if (Depth != 0)
      Bad("scope not closed at the end of the package");
    return Out.str();
  }

private:
  // Gives the id alone, such as #7, when there is no map, the id is 0 or the map lacks it;
  // otherwise the quoted text follows the id.
  std::string Str(uint16_t id) const {
    // Built by appending: g++ 12 at -O3 misreads `"#" + string` as an overlapping copy.
    std::string s = "#";
    s += std::to_string(id);
    if (Strings && id != 0) {
      auto it = Strings->find(id);
      if (it != Strings->end()) {
        s += ' ';
        s += Quote(it->second);
      }
    }
    return s;
  }
  // Stores fills up during the first pass, so a varstore opcode has to precede a question for its
  // name to reach the question's QStore entry; until then the numbered form is used.
  std::string StoreName(uint16_t id) const {
    auto it = Stores.find(id);
    return it != Stores.end() ? it->second : "varstore" + std::to_string(id);
  }
  static std::string QFlags(uint8_t f) {
    std::string s;
    auto add = [&](const char *n) {
      if (!s.empty())
        s += '|';
      s += n;
    };
    if (f & EFI_IFR_FLAG_READ_ONLY)
      add("READ_ONLY");
    if (f & EFI_IFR_FLAG_CALLBACK)
      add("CALLBACK");
    if (f & EFI_IFR_FLAG_RESET_REQUIRED)
      add("RESET_REQUIRED");
    if (f & EFI_IFR_FLAG_RECONNECT_REQUIRED)
      add("RECONNECT_REQUIRED");
    if (f & ~(EFI_IFR_FLAG_READ_ONLY | EFI_IFR_FLAG_CALLBACK | EFI_IFR_FLAG_RESET_REQUIRED |
              EFI_IFR_FLAG_RECONNECT_REQUIRED)) {
      // A bit without a name makes the whole flag byte appear in hex after the names, named bits
      // included.
      char b[8];
      std::snprintf(b, sizeof b, "0x%02X", f);
      add(b);
    }
    return s.empty() ? "" : " flags=" + s;
  }
  // Values are read as unsigned, so a one-byte 0xFF prints as 255. Widths other than 1, 2 and 4
  // read eight bytes; callers check the opcode length first.
  static uint64_t Value(const uint8_t *p, int width) {
    switch (width) {
    case 1:
      return p[0];
    case 2:
      return Get16(p);
    case 4:
      return Get32(p);
    default:
      return Get64(p);
    }
  }
  // The size code is an exponent: codes 0, 1, 2 and 3 give 1, 2, 4 and 8 bytes.
  static int WidthOfSize(uint8_t flags) { return 1 << (flags & EFI_IFR_NUMERIC_SIZE); }

  // Guards reads at fixed offsets. The walk has only shown that the opcode fits in the package,
  // not that it is long enough for the fields of its kind.
  void Need(size_t have, size_t want, const char *op) {
    if (have < want)
      Bad(std::string(op) + " opcode of " + std::to_string(have) + " bytes");
  }

  // Question header at p (11 bytes): " id=.. prompt=.. help=.. storage=.."
  std::string Question(const uint8_t *p, int width, bool collect) {
    // The caller passes the address just after the two-byte opcode header. Prompt and help ids
    // come first, then question id, varstore id, offset and, at byte 10, the flags.
    uint16_t qid = Get16(p + 4), vs = Get16(p + 6), off = Get16(p + 8);
    std::string storage;
    // Varstore id 0 means the question has no storage, so neither storage nor width is printed and
    // conditions will show it as q<id>.
    if (vs != 0) {
      storage = " storage=" + StoreName(vs) + "[" + std::to_string(off) + "]";
      if (width > 0)
        storage += " width=" + std::to_string(width);
      // emplace keeps the first entry, so a repeated question id does not change what conditions
      // print for it.
      if (collect)
        QStore.emplace(qid, StoreName(vs) + "[" + std::to_string(off) + "]");
    }
    return " id=" + std::to_string(qid) + " prompt=" + Str(Get16(p)) +
           " help=" + Str(Get16(p + 2)) + storage + QFlags(p[10]);
  }

  // The collecting pass builds the same text and runs the same checks, but its lines are dropped
  // here.
  void Line(const std::string &s) {
    if (!Collect)
      Out << std::string(static_cast<size_t>(Depth) * 2, ' ') << s << "\n";
  }

  // Decides where a condition ends: the first opcode not listed here is taken as the first
  // statement inside the scope.
  static bool IsExpression(uint8_t op) {
    return op == EFI_IFR_EQ_ID_VAL_OP || op == EFI_IFR_TRUE_OP || op == EFI_IFR_FALSE_OP ||
           op == EFI_IFR_AND_OP || op == EFI_IFR_OR_OP || op == EFI_IFR_NOT_OP ||
           op == EFI_IFR_EQ_ID_ID_OP || op == EFI_IFR_EQ_ID_VAL_LIST_OP ||
           op == EFI_IFR_QUESTION_REF1_OP || op == EFI_IFR_UINT8_OP || op == EFI_IFR_UINT16_OP ||
           op == EFI_IFR_EQUAL_OP || op == EFI_IFR_NOT_EQUAL_OP || op == EFI_IFR_ONE_OP ||
           op == EFI_IFR_ZERO_OP;
  }

  // Reads the expression opcodes at pos and returns the condition as infix text.
  std::string Condition(size_t &pos, size_t end) {
    // Operands with a flag: true when the text is a binary AND/OR that needs parentheses
    // inside another operator.
    std::vector<std::pair<std::string, bool>> st;
    // Operands precede their operator in the stream, so each operator takes its arguments from the
    // top of the stack and pushes its result back.
    auto pop = [&]() {
      if (st.empty())
        Bad("condition operator without operands");
      auto s = st.back();
      st.pop_back();
      return s;
    };
    auto wrap = [](const std::pair<std::string, bool> &s) {
      return s.second ? "(" + s.first + ")" : s.first;
    };
    // Leaves pos at the first opcode that is not an expression, which is where the walk resumes.
    while (pos + 2 <= end && IsExpression(Data[pos])) {
      uint8_t op = Data[pos];
      size_t len = Data[pos + 1] & 0x7F;
      if (len < 2 || pos + len > end)
        Bad("opcode length in a condition");
      // A scope bit would call for a matching END opcode, which this loop does not consume.
      if (Data[pos + 1] & 0x80)
        Bad("expression opcode with a scope");
      const uint8_t *p = Data + pos;
      switch (op) {
      case EFI_IFR_TRUE_OP:
        st.push_back({"TRUE", false});
        break;
      case EFI_IFR_FALSE_OP:
        st.push_back({"FALSE", false});
        break;
      case EFI_IFR_ONE_OP:
        st.push_back({"1", false});
        break;
      case EFI_IFR_ZERO_OP:
        st.push_back({"0", false});
        break;
      case EFI_IFR_EQ_ID_VAL_OP: {
        Need(len, 6, "EQ_ID_VAL");
        uint16_t q = Get16(p + 2);
        auto it = QStore.find(q);
        std::string target = it != QStore.end() ? it->second : "q" + std::to_string(q);
        // For a question stored at offset 4 of a varstore named Setup and compared with 1, this
        // gives "ideqval Setup[4] == 1".
        st.push_back({"ideqval " + target + " == " + std::to_string(Get16(p + 4)), false});
        break;
      }
      case EFI_IFR_EQ_ID_VAL_LIST_OP: {
        Need(len, 6, "EQ_ID_VAL_LIST");
        // The count may be read only after the fixed six bytes are known to exist, and the list
        // only after the second check. Three values need 6 + 2 * 3 = 12 bytes.
        uint16_t q = Get16(p + 2), n = Get16(p + 4);
        Need(len, 6 + 2 * static_cast<size_t>(n), "EQ_ID_VAL_LIST");
        auto it = QStore.find(q);
        std::string text =
            "ideqvallist " + (it != QStore.end() ? it->second : "q" + std::to_string(q)) + " ==";
        for (uint16_t i = 0; i < n; ++i) {
          text += ' ';
          text += std::to_string(Get16(p + 6 + 2 * i));
        }
        st.push_back({text, false});
        break;
      }
      case EFI_IFR_NOT_OP:
        st.push_back({"NOT " + wrap(pop()), false});
        break;
      case EFI_IFR_AND_OP:
      case EFI_IFR_OR_OP: {
        // The right operand was pushed last and so comes off first. The stream A, B, OR, C, AND
        // becomes "(A OR B) AND C", since the flag on the first result makes wrap add the
        // parentheses.
        auto b = pop(), a = pop();
        st.push_back({wrap(a) + (op == EFI_IFR_AND_OP ? " AND " : " OR ") + wrap(b), true});
        break;
      }
      default: {
        char b[24];
        std::snprintf(b, sizeof b, "op0x%02X", op);
        st.push_back({b, false});
      }
      }
      pos += len;
      if (!st.empty() && st.back().first.size() > 65536)
        Bad("condition too long");
    }
    // Rejects both a conditional opcode with no expression after it and operands that no operator
    // joined.
    if (st.size() != 1)
      Bad("condition does not reduce to one value");
    return st.back().first;
  }

  // Runs one pass over the opcodes. Depth equals the number of entries in closers throughout the
  // loop, and the start offset of 4 skips the package header.
  void Walk(size_t end, bool collect) {
    Collect = collect;
    Depth = 0;
    std::vector<std::string> closers;
    size_t pos = 4;
    while (pos < end) {
      if (pos + 2 > end)
        Bad("truncated opcode header");
      uint8_t op = Data[pos];
      // The second byte holds the length in its low seven bits and the scope flag in the top bit:
      // 0x8E is a 14-byte opcode that opens a scope.
      size_t len = Data[pos + 1] & 0x7F;
      bool scope = Data[pos + 1] & 0x80;
      // A length below 2 cannot hold the opcode header, and a length of 0 would keep the loop at
      // the same offset forever.
      if (len < 2 || pos + len > end)
        Bad("opcode length " + std::to_string(len) + " at offset " + std::to_string(pos));
      const uint8_t *p = Data + pos;
      std::string text, closer;
      size_t next = pos + len;
      switch (op) {
      case EFI_IFR_END_OP:
        if (closers.empty())
          Bad("END without an open scope at offset " + std::to_string(pos));
        // Depth drops before the closing word is printed, so the word lines up with its opener. An
        // empty closer ends its scope without a line.
        --Depth;
        if (!closers.back().empty())
          Line(closers.back());
        closers.pop_back();
        pos = next;
        continue;
      case EFI_IFR_FORM_SET_OP: {
        Need(len, 23, "FORM_SET");
        // The low two bits count the class GUIDs that follow the fixed 23 bytes, so two of them
        // need an opcode of 55 bytes.
        size_t n = p[22] & 0x03;
        Need(len, 23 + 16 * n, "FORM_SET");
        text = "formset " + GuidText(GetGuid(p + 2)) + " title=" + Str(Get16(p + 18)) +
               " help=" + Str(Get16(p + 20));
        for (size_t i = 0; i < n; ++i)
          text += (i ? "," : " classguid=") + GuidText(GetGuid(p + 23 + 16 * i));
        closer = "endformset";
        break;
      }
      case EFI_IFR_FORM_OP:
        Need(len, 6, "FORM");
        text = "form " + Hex4(Get16(p + 2)) + " title=" + Str(Get16(p + 4));
        closer = "endform";
        break;
      case EFI_IFR_GUID_OP: {
        Need(len, 18, "GUID");
        EFI_GUID g = GetGuid(p + 2);
        bool tiano = std::memcmp(&g, &gEfiIfrTianoGuid, sizeof g) == 0;
        // The 21 bytes are the 18 of header and GUID, one sub-opcode byte and a 16-bit value. The
        // upper bound on the sub-opcode keeps the index inside the names table.
        if (tiano && len >= 21 && p[18] <= EFI_IFR_EXTEND_OP_SUBCLASS) {
          static const char *names[] = {"label", "banner", "timeout", "class", "subclass"};
          text = std::string(names[p[18]]) + " " + Hex4(Get16(p + 19));
        } else {
          text = "guidop " + GuidText(g) + " length=" + std::to_string(len);
        }
        break;
      }
      case EFI_IFR_DEFAULTSTORE_OP:
        Need(len, 6, "DEFAULTSTORE");
        text = "defaultstore id=" + std::to_string(Get16(p + 4)) + " name=" + Str(Get16(p + 2));
        break;
      case EFI_IFR_VARSTORE_OP: {
        Need(len, 23, "VARSTORE");
        std::string name;
        // The name ends at its NUL or at the end of the opcode, so a missing terminator cannot
        // lead the read into the next opcode.
        for (size_t i = 22; i < len && p[i]; ++i)
          name.push_back(static_cast<char>(p[i]));
        if (collect)
          Stores[Get16(p + 18)] = name;
        text = "varstore id=" + std::to_string(Get16(p + 18)) +
               " size=" + std::to_string(Get16(p + 20)) + " name=" + name +
               " guid=" + GuidText(GetGuid(p + 2));
        break;
      }
      case EFI_IFR_SUBTITLE_OP:
        Need(len, 7, "SUBTITLE");
        text = "subtitle " + Str(Get16(p + 2)) +
               (p[6] & EFI_IFR_FLAGS_HORIZONTAL ? " flags=HORIZONTAL" : "");
        closer = "";
        break;
      case EFI_IFR_TEXT_OP:
        Need(len, 8, "TEXT");
        text = "text " + Str(Get16(p + 2)) + " help=" + Str(Get16(p + 4));
        if (Get16(p + 6))
          text += " two=" + Str(Get16(p + 6));
        break;
      case EFI_IFR_REF_OP:
        Need(len, 15, "REF");
        // The target form id follows the two header bytes and the 11-byte question header. Width 0
        // leaves the width out of the storage text.
        text = "goto " + Hex4(Get16(p + 13)) + Question(p + 2, 0, collect);
        break;
      case EFI_IFR_ACTION_OP:
        Need(len, 13, "ACTION");
        text = "action" + Question(p + 2, 0, collect);
        // The configuration string id is optional: a 13-byte opcode ends before it, and id 0 is
        // not printed.
        if (len >= 15 && Get16(p + 13))
          text += " config=" + Str(Get16(p + 13));
        break;
      case EFI_IFR_CHECKBOX_OP: {
        Need(len, 14, "CHECKBOX");
        text = "checkbox" + Question(p + 2, 1, collect);
        uint8_t f = p[13];
        if (f & (EFI_IFR_CHECKBOX_DEFAULT | EFI_IFR_CHECKBOX_DEFAULT_MFG)) {
          text += " default=";
          if (f & EFI_IFR_CHECKBOX_DEFAULT)
            text += "STANDARD";
          if ((f & EFI_IFR_CHECKBOX_DEFAULT) && (f & EFI_IFR_CHECKBOX_DEFAULT_MFG))
            text += "|";
          if (f & EFI_IFR_CHECKBOX_DEFAULT_MFG)
            text += "MANUFACTURING";
        }
        break;
      }
      case EFI_IFR_ONE_OF_OP:
      case EFI_IFR_NUMERIC_OP: {
        Need(len, 14, "ONE_OF/NUMERIC");
        uint8_t flags = p[13];
        int w = WidthOfSize(flags);
        // Minimum, maximum and step each take w bytes, so a four-byte question needs 14 + 3 * 4 =
        // 26 bytes.
        Need(len, 14 + 3 * static_cast<size_t>(w), "ONE_OF/NUMERIC");
        text = (op == EFI_IFR_ONE_OF_OP ? "oneof" : "numeric") + Question(p + 2, w, collect);
        if (op == EFI_IFR_NUMERIC_OP) {
          text += " min=" + std::to_string(Value(p + 14, w)) +
                  " max=" + std::to_string(Value(p + 14 + w, w)) +
                  " step=" + std::to_string(Value(p + 14 + 2 * w, w));
          uint8_t d = flags & EFI_IFR_DISPLAY;
          text += d == EFI_IFR_DISPLAY_INT_DEC    ? " display=INT_DEC"
                  : d == EFI_IFR_DISPLAY_UINT_HEX ? " display=UINT_HEX"
                                                  : "";
          if (scope)
            closer = "";
        } else {
          closer = "";
        }
        CurWidth = w;
        break;
      }
      case EFI_IFR_ONE_OF_OPTION_OP: {
        Need(len, 6, "ONE_OF_OPTION");
        uint8_t type = p[5];
        // The first type codes are exponents of the width, so code 2 is a four-byte value and
        // needs a 10-byte opcode. Other types have no numeric form here and print as "?".
        int w = type <= EFI_IFR_TYPE_NUM_SIZE_64 ? (1 << type) : 0;
        if (w)
          Need(len, 6 + static_cast<size_t>(w), "ONE_OF_OPTION");
        text = "option value=" + (w ? std::to_string(Value(p + 6, w)) : std::string("?")) +
               " text=" + Str(Get16(p + 2));
        if (p[4] & EFI_IFR_OPTION_DEFAULT)
          text += " default=STANDARD";
        if (p[4] & EFI_IFR_OPTION_DEFAULT_MFG)
          text += " default=MANUFACTURING";
        break;
      }
      case EFI_IFR_DEFAULT_OP: {
        Need(len, 5, "DEFAULT");
        uint8_t type = p[4];
        std::string v = "?";
        if (type <= EFI_IFR_TYPE_NUM_SIZE_64) {
          int w = 1 << type;
          Need(len, 5 + static_cast<size_t>(w), "DEFAULT");
          v = std::to_string(Value(p + 5, w));
        } else if (type == EFI_IFR_TYPE_DATE) {
          // A date takes four bytes after the type: a 16-bit year, then month and day.
          Need(len, 9, "DEFAULT");
          char b[32];
          std::snprintf(b, sizeof b, "%04u/%02u/%02u", Get16(p + 5), p[7], p[8]);
          v = b;
        } else if (type == EFI_IFR_TYPE_TIME) {
          Need(len, 8, "DEFAULT");
          char b[32];
          std::snprintf(b, sizeof b, "%02u:%02u:%02u", p[5], p[6], p[7]);
          v = b;
        }
        text = "default store=" + std::to_string(Get16(p + 2)) + " value=" + v;
        break;
      }
      case EFI_IFR_STRING_OP:
        Need(len, 16, "STRING");
        // The size is in characters of two bytes, so a maximum of 20 characters shows as width 40.
        text = "string" + Question(p + 2, 2 * p[14], collect) +
               " minsize=" + std::to_string(p[13]) + " maxsize=" + std::to_string(p[14]);
        break;
      case EFI_IFR_PASSWORD_OP:
        Need(len, 17, "PASSWORD");
        text = "password" + Question(p + 2, 2 * Get16(p + 15), collect) +
               " minsize=" + std::to_string(Get16(p + 13)) +
               " maxsize=" + std::to_string(Get16(p + 15));
        break;
      case EFI_IFR_DATE_OP:
      case EFI_IFR_TIME_OP:
        Need(len, 14, "DATE/TIME");
        text = std::string(op == EFI_IFR_DATE_OP ? "date" : "time") +
               Question(p + 2, op == EFI_IFR_DATE_OP ? 4 : 3, collect);
        if ((p[13] & EFI_QF_DATE_STORAGE) == QF_DATE_STORAGE_TIME)
          text += " storage=RTC";
        if ((p[13] & EFI_QF_DATE_STORAGE) == QF_DATE_STORAGE_WAKEUP)
          text += " storage=WAKEUP";
        break;
      case EFI_IFR_SUPPRESS_IF_OP:
      case EFI_IFR_GRAY_OUT_IF_OP:
      case EFI_IFR_DISABLE_IF_OP: {
        const char *name = op == EFI_IFR_SUPPRESS_IF_OP   ? "suppressif"
                           : op == EFI_IFR_GRAY_OUT_IF_OP ? "grayoutif"
                                                          : "disableif";
        if (!scope)
          Bad(std::string(name) + " without a scope");
        // The expression lies inside the scope but is folded into the opener's line. Moving next
        // past it keeps the loop from printing those opcodes again as statements.
        size_t cpos = next;
        std::string cond = Condition(cpos, end);
        text = std::string(name) + " " + cond;
        next = cpos;
        closer = "endif";
        break;
      }
      default: {
        // An opcode without a case still shows its number and length, and its scope, if it has
        // one, is closed by "end" so that the nesting stays visible.
        char b[48];
        std::snprintf(b, sizeof b, "opcode 0x%02X length=%zu", op, len);
        text = b;
        if (IsExpression(op)) {
          // A bare expression outside a condition (for example under a question's default).
        }
        closer = "end";
      }
      }
      Line(text);
      if (scope) {
        // Bounds the indent and the closer stack for input that only opens scopes.
        if (++Depth > 256)
          Bad("scopes nested too deeply");
        closers.push_back(closer);
      }
      pos = next;
    }
    if (!closers.empty() && !collect)
      Depth = static_cast<int>(closers.size());
  }

  // Data and Strings are borrowed, so the buffer and the map must outlive the dumper; Strings may
  // be null.
  const uint8_t *Data;
  size_t Size;
  const std::map<uint16_t, std::u16string> *Strings;
  std::ostringstream Out;
  bool Collect = false;
  int Depth = 0;
  int CurWidth = 1;
  std::map<uint16_t, std::string> Stores;
  // Maps a question id to its storage text, such as Setup[4]. Filled only while collecting and
  // read by Condition.
  std::map<uint16_t, std::string> QStore;
};

} // namespace

// Walks the packages by their header lengths and decodes those of the string type; other types are
// stepped over. Any malformed package fails the whole read, so no partial list is returned.
std::vector<StringPackage> ReadStringPackages(const Bytes &data) {
  const uint8_t *p = data.data();
  size_t n = data.size();
  size_t start = 0;
  if (n >= 8 && Get32(p) == n)
    start = 4;
  std::vector<StringPackage> packages;
  size_t pos = start;
  while (pos + 4 <= n) {
    uint32_t header = Get32(p + pos);
    size_t len = header & 0xFFFFFF;
    // A length below 4 is refused because adding 0 to pos would never end the loop.
    if (len < 4 || pos + len > n)
      Bad("string package length");
    if ((header >> 24) == EFI_HII_PACKAGE_STRINGS) {
      const uint8_t *pk = p + pos;
      if (len < EFI_HII_STRING_PACKAGE_FIXED_SIZE + 1)
        Bad("string package header");
      // The offset of the string blocks counts from the start of the package, not from the end of
      // its header.
      uint32_t info = Get32(pk + 8);
      StringPackage pkg;
      for (size_t i = EFI_HII_STRING_PACKAGE_FIXED_SIZE; i < len && pk[i]; ++i)
        pkg.Language.push_back(static_cast<char>(pk[i]));
      if (info > len)
        Bad("string info offset");
      // Blocks carry no ids; they are implied by position. A string, a skip of 3 and another
      // string give ids 1 and 5 and leave EndId at 6.
      uint32_t id = 1;
      size_t q = info;
      for (;;) {
        if (q >= len)
          Bad("string blocks run past the package");
        uint8_t t = pk[q++];
        if (t == EFI_HII_SIBT_END)
          break;
        if (t == EFI_HII_SIBT_STRING_UCS2) {
          std::u16string s;
          for (;;) {
            if (q + 2 > len)
              Bad("unterminated string");
            char16_t c = static_cast<char16_t>(Get16(pk + q));
            q += 2;
            if (!c)
              break;
            s.push_back(c);
          }
          // Ids past 65535 do not fit the map's key, so their texts are dropped while the count
          // goes on.
          if (id <= 0xFFFF)
            pkg.Strings[static_cast<uint16_t>(id)] = s;
          ++id;
        } else if (t == EFI_HII_SIBT_SKIP2) {
          if (q + 2 > len)
            Bad("skip block");
          id += Get16(pk + q);
          q += 2;
        } else if (t == EFI_HII_SIBT_SKIP1) {
          if (q + 1 > len)
            Bad("skip block");
          id += pk[q++];
        } else {
          // The length of an unknown block cannot be told, so there is no way to step over it and
          // continue.
          Bad("unsupported string block type " + std::to_string(t));
        }
      }
      pkg.EndId = id;
      packages.push_back(std::move(pkg));
    }
    pos += len;
  }
  return packages;
}

std::map<uint16_t, std::u16string> ReadStringBlob(const Bytes &data) {
  std::vector<StringPackage> packages = ReadStringPackages(data);
  if (packages.empty())
    Bad("no string package");
  for (auto &pkg : packages) {
    // An en-US package that carries no strings is passed over, and the first package in the blob
    // is used instead.
    if (pkg.Language == "en-US" && !pkg.Strings.empty())
      return std::move(pkg.Strings);
  }
  return std::move(packages.front().Strings);
}

std::map<uint16_t, std::u16string> ReadStringBlob(const Bytes &data, const std::string &language) {
  // The temporary vector lives until the loop ends, so moving the map out of its element is valid.
  for (auto &pkg : ReadStringPackages(data)) {
    if (pkg.Language == language)
      return std::move(pkg.Strings);
  }
  Bad("no " + language + " string package");
}

std::string DumpForms(const Bytes &data, const std::map<uint16_t, std::u16string> *strings) {
  // The pointer refers into the caller's data; the dumper is used up before this call returns, so
  // no copy is needed.
  auto [p, n] = Unwrap(data, EFI_HII_PACKAGE_FORMS);
  Dumper d(p, n, strings);
  return d.Run();
}

} // namespace hii
