// SourceNames: a small C++ lexer for string literals and their concatenations.
#include "SourceNames.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace assettest {

namespace {

// Reads C++ text and reports which data files its string literals name. Folders are walked file by
// file; each source first has its comments blanked, then is scanned forwards for literals, and a
// literal with a known extension is extended backwards over the operands added before it. Blanking
// must come first, because the backward walk does not recognise comments. It keeps the length and
// the line breaks of the text, so reported line numbers fit the original file.
bool endsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Case matters. A bare ".png" passes too, which is how the last piece of a concatenation is found.
bool namesDataFile(const std::string& s) {
  for (const char* ext : {".png", ".jpg", ".plist", ".mp3", ".TTF"}) {
    if (endsWith(s, ext)) return true;
  }
  return false;
}

// Index of the opening quote of the literal whose closing quote is at `close`.
size_t literalStart(const std::string& code, size_t close) {
  size_t i = close;
  while (i > 0) {
    --i;
    if (code[i] == '"') {
      size_t slashes = 0;
      // A quote after an odd number of backslashes is escaped and belongs to the text; after an
      // even number the backslashes pair up among themselves and the quote is real.
      for (size_t k = i; k > 0 && code[k - 1] == '\\'; --k) ++slashes;
      if (slashes % 2 == 0) return i;
    }
  }
  return 0;
}

// Line breaks and blanked comments count as space, so a concatenation spread over several lines is
// still joined.
size_t skipSpaceBack(const std::string& code, size_t i) {
  while (i > 0 && std::isspace(static_cast<unsigned char>(code[i - 1]))) --i;
  return i;  // code[i - 1] is the previous non-space character
}

// Characters that may form an operand outside brackets. The two halves of "->" count only as a
// pair, so a lone minus or a comparison ends the operand.
bool operandChar(const std::string& code, size_t i) {
  const char c = code[i];
  if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == ':') return true;
  if (c == '>' && i > 0 && code[i - 1] == '-') return true;
  if (c == '-' && i + 1 < code.size() && code[i + 1] == '>') return true;
  return false;
}

// Builds the name of the literal [open, close] with the parts joined to it by + before it.
std::string joinedName(const std::string& code, size_t open, const std::string& value, bool& glob) {
  std::string name = value;
  size_t at = open;  // everything before `at` is still to be read
  // Each round takes one "+" and the operand before it. From ".png", the code "port_" + f(b) + "_"
  // + f(s) + ".png" grows through "*.png", "_*.png" and "*_*.png" to "port_*_*.png".
  for (;;) {
    size_t i = skipSpaceBack(code, at);
    if (i == 0 || code[i - 1] != '+') break;
    i = skipSpaceBack(code, i - 1);
    if (i == 0) break;
    if (code[i - 1] == '"') {
      const size_t start = literalStart(code, i - 1);
      // i - 1 is the closing quote, so the text has i - 2 - start characters: quotes at 7 and 13
      // enclose 5.
      name = code.substr(start + 1, i - 2 - start) + name;
      at = start;
      continue;
    }
    // Some other operand: walk back over it, balancing brackets.
    size_t k = i;
    int depth = 0;
    while (k > 0) {
      const char c = code[k - 1];
      if (c == ')' || c == ']') {
        ++depth;
      } else if (c == '(' || c == '[') {
        // Walking backwards, an opening bracket at depth 0 belongs to the call around the
        // expression and ends the operand.
        if (depth == 0) break;
        --depth;
      } else if (depth == 0 && !operandChar(code, k - 1)) {
        break;
      }
      --k;
    }
    // Nothing was recognised as an operand; the name built so far is kept.
    if (k == i) break;
    // Neighbouring unknown operands share one star, as "**" would match nothing more than "*".
    if (name.empty() || name[0] != '*') name = "*" + name;
    glob = true;
    at = k;
  }
  return name;
}

}  // namespace

std::string stripComments(const std::string& code) {
  std::string out = code;
  enum { Code, String, Char, Line, Block } state = Code;
  for (size_t i = 0; i < out.size(); ++i) {
    const char c = code[i], next = i + 1 < code.size() ? code[i + 1] : '\0';
    switch (state) {
      case Code:
        if (c == '/' && next == '/') {
          state = Line;
          out[i] = ' ';
        } else if (c == '/' && next == '*') {
          state = Block;
          out[i] = ' ';
        } else if (c == '"') {
          state = String;
        } else if (c == '\'') {
          state = Char;
        }
        break;
      case String:
      case Char:
        if (c == '\\') {
          // Steps over the escaped character, so an escaped quote does not end the literal.
          ++i;
        } else if ((state == String && c == '"') || (state == Char && c == '\'')) {
          state = Code;
        }
        break;
      case Line:
        if (c == '\n') {
          state = Code;
        } else {
          out[i] = ' ';
        }
        break;
      case Block:
        if (c == '*' && next == '/') {
          out[i] = out[i + 1] = ' ';
          // Skips the slash as well, so it cannot be read again as the start of another comment.
          ++i;
          state = Code;
        } else if (c != '\n') {
          out[i] = ' ';
        }
        break;
    }
  }
  return out;
}

std::vector<NameUse> namesInSource(const std::string& source, const std::string& file) {
  const std::string code = stripComments(source);
  std::vector<NameUse> uses;
  int line = 1;
  for (size_t i = 0; i < code.size(); ++i) {
    const char c = code[i];
    if (c == '\n') ++line;
    // Character literals are passed over whole; the quote in '"' would otherwise open a string and
    // shift all literals after it.
    if (c == '\'') {
      for (++i; i < code.size() && code[i] != '\''; ++i) {
        if (code[i] == '\\') ++i;
      }
      continue;
    }
    if (c != '"') continue;
    const size_t open = i;
    std::string value;
    for (++i; i < code.size() && code[i] != '"'; ++i) {
      if (code[i] == '\n') ++line;
      // Keeps the backslash and takes the next character unseen, so an escaped quote stays inside
      // the value.
      if (code[i] == '\\' && i + 1 < code.size()) value += code[i++];
      value += code[i];
    }
    if (!namesDataFile(value)) continue;
    NameUse use;
    // Only operands before the literal are joined; whatever is added after the extension is
    // ignored.
    use.name = joinedName(code, open, value, use.glob);
    use.where = file + ":" + std::to_string(line);
    uses.push_back(use);
  }
  return uses;
}

std::vector<NameUse> namesInFolders(const std::string& root,
                                    const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  std::vector<NameUse> all;
  for (const std::string& folder : folders) {
    const fs::path dir = fs::path(root) / folder;
    // A folder that does not exist is passed over silently, so callers should check that something
    // was found.
    if (!fs::is_directory(dir)) continue;
    std::vector<fs::path> files;
    for (const auto& e : fs::recursive_directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (e.is_regular_file() && (ext == ".cpp" || ext == ".cc" || ext == ".h" || ext == ".hpp")) {
        files.push_back(e.path());
      }
    }
    // Directory order is unspecified; sorting makes the reports come out in the same order on each
    // run.
    std::sort(files.begin(), files.end());
    for (const fs::path& f : files) {
      std::ifstream in(f, std::ios::binary);
      std::ostringstream text;
      text << in.rdbuf();
      const std::string rel = fs::relative(f, root).string();
      for (NameUse& u : namesInSource(text.str(), rel)) all.push_back(u);
    }
  }
  return all;
}

bool globMatch(const std::string& glob, const std::string& name) {
  size_t g = 0, n = 0, star = std::string::npos, mark = 0;
  while (n < name.size()) {
    if (g < glob.size() && glob[g] == '*') {
      // Remembers the latest star and first lets it match nothing; mark is where its run ends in
      // the name.
      star = g++;
      mark = n;
    } else if (g < glob.size() && glob[g] == name[n]) {
      ++g;
      ++n;
    } else if (star != std::string::npos) {
      // On a mismatch the latest star takes one more character and matching resumes right after
      // it.
      g = star + 1;
      n = ++mark;
    } else {
      return false;
    }
  }
  while (g < glob.size() && glob[g] == '*') ++g;
  // The name is used up; the match holds only if nothing but stars was left in the glob.
  return g == glob.size();
}

}  // namespace assettest
