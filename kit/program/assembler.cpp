// Turns reads, writes and calls into statements.
#include "kit/program/assembler.h"

#include <algorithm>
#include <bit>
#include <stdexcept>
#include <utility>

#include "kit/program/layout.h"

namespace kit::program {

// A claim on a run of words in one function's map of locals. Copies of a Slot share it, and the
// last copy to go frees the words.
struct LocalWords {
    std::shared_ptr<std::vector<bool>> taken;
    int first = 0;
    int count = 0;

    // The claim shares ownership of the map, so a Slot that outlives its function's body can still
    // clear its bits here.
    ~LocalWords() { std::fill_n(taken->begin() + first, count, false); }
};

namespace {

// A result takes words 1 to 3, enough for a vector. The eight parameters follow at three words
// each, whatever their type: 4, 7, 10 and so on up to 25.
constexpr int kReturnWord = 1;
constexpr int kFirstParmWord = 4;
constexpr size_t kMaxArguments = 8;

// A call saves the callee's locals and puts them back, so all functions can keep theirs in the same words.
constexpr int kFirstLocalWord = kFirstOwnGlobalWord;
// The constructor sets this many words aside, so the globals made later by NewGlobal start beyond
// the locals.
constexpr int kMaxLocalWords = 256;

// The head of a chain that runs through outer_. Assemblers must go in the reverse order of their
// making, or this is left pointing at the wrong one.
Assembler* current = nullptr;

void Require(bool condition, const std::string& complaint) {
    if (!condition) throw std::logic_error("game logic: " + complaint);
}

int SizeOf(Type type) { return type == Type::Vector ? 3 : 1; }

Opcode Plus(Opcode first, size_t steps) { return static_cast<Opcode>(static_cast<size_t>(first) + steps); }

// kOrder is the order within each run of six opcodes. A String store is 31 + 2 = 33. Void is not
// in the list and would step past the run, so callers must rule it out.
Opcode ForType(Opcode first, Type type) {
    constexpr Type kOrder[] = {Type::Float, Type::Vector, Type::String, Type::Entity, Type::Field, Type::Function};
    return Plus(first, std::find(std::begin(kOrder), std::end(kOrder), type) - std::begin(kOrder));
}

int32_t Bits(float value) { return std::bit_cast<int32_t>(value); }

}  // namespace

Assembler::Assembler() : outer_(std::exchange(current, this)), globals_(kFirstLocalWord + kMaxLocalWords) {
    DeclareFixed();
}

Assembler::~Assembler() { current = outer_; }

Assembler& Assembler::Current() {
    Require(current != nullptr, "no program is being built");
    return *current;
}

// Gives the engine's own globals, fields and entry points their fixed words before anything else
// can claim a name. Later lookups by name then find these instead of making new ones.
void Assembler::DeclareFixed() {
#define KIT_GLOBAL(type, name, word) Define(global_defs_, {#name, Type::type}, word, true);
#define KIT_FIELD(type, name, word) Define(field_defs_, {#name, Type::type}, word, false);
    KIT_FIXED_GLOBALS(KIT_GLOBAL)
    KIT_FIXED_FIELDS(KIT_FIELD)
    field_words_ = kFirstOwnFieldWord;

    for (int parm = 0; parm < kSpawnParms; ++parm) {
        Define(global_defs_, {"spawn_parm" + std::to_string(parm), Type::Float}, kFirstSpawnParmWord + parm, true);
    }
    // Record 0 already stands in functions_, so the entry points are numbered from 1. The word
    // moves on only in the last line of the loop, after the definition, the global and the record
    // have used it.
    int word = kFirstEntryPointWord;
    for (const char* name : kEntryPointNames) {
        Define(global_defs_, {name, Type::Function}, word, false);
        globals_[word] = static_cast<int32_t>(functions_.size());
        // Until it is given a body, it starts at statement 0, which returns.
        functions_.push_back({.name = name, .word = word++});
    }
}

// A vector at word 40 yields four entries: itself at 40, then _x at 40, _y at 41 and _z at 42. The
// components can therefore be found by name as floats.
void Assembler::Define(std::vector<Definition>& table, const Symbol& symbol, int word, bool saved) {
    table.push_back({symbol, word, saved});
    if (symbol.type != Type::Vector) return;
    // Savegames hold no vector globals, only these components.
    for (const char* suffix : {"_x", "_y", "_z"}) table.push_back({{symbol.name + suffix, Type::Float}, word++, saved});
}

// The pointer goes stale as soon as the table grows, so callers copy the word out at once. One
// name with two types throws.
const Assembler::Definition* Assembler::Find(const std::vector<Definition>& table, const Symbol& symbol) {
    for (const Definition& definition : table) {
        if (definition.symbol.name != symbol.name) continue;
        Require(definition.symbol.type == symbol.type, symbol.name + " has two types");
        return &definition;
    }
    return nullptr;
}

int Assembler::NewGlobal(const Symbol& symbol, bool saved) {
    const int word = static_cast<int>(globals_.size());
    globals_.resize(word + SizeOf(symbol.type));
    // Statements hold their operands as signed 16-bit numbers, so a word beyond this limit could
    // not be named.
    Require(globals_.size() <= INT16_MAX, "too many globals");
    Define(global_defs_, symbol, word, saved);
    return word;
}

int Assembler::GlobalWord(const Symbol& global) {
    const Definition* known = Find(global_defs_, global);
    return known ? known->word : NewGlobal(global, true);
}

int Assembler::FieldWord(const Symbol& field) {
    if (const Definition* known = Find(field_defs_, field)) return known->word;
    Define(field_defs_, field, field_words_, false);
    // Returns the field's first word and moves the counter past it, by three for a vector.
    return std::exchange(field_words_, field_words_ + SizeOf(field.type));
}

// Copies the value while the program is being built, and emits no statement. The global's word
// comes first because finding it may enlarge globals_; both sides are then reached by index.
void Assembler::SetInitialValue(const Symbol& global, const Slot& constant) {
    const int word = GlobalWord(global);
    for (int i = 0; i < SizeOf(global.type); ++i) globals_[word + i] = globals_[constant.word + i];
}

// strings_ begins with a terminator, so offset 0 is the empty text. Equal texts share one copy: if
// "ab" comes first it gets offset 1, and the next new text gets 4.
int Assembler::StringOffset(std::string_view text) {
    if (text.empty()) return 0;
    const auto [entry, is_new] = string_offsets_.emplace(text, static_cast<int>(strings_.size()));
    if (is_new) strings_.append(text).push_back('\0');
    return entry->second;
}

Slot Assembler::Constant(Type type, int32_t bits) {
    // A missing key comes back as 0, which no constant can have as its word, so 0 means that it is
    // yet to be made. Comparing bits keeps 0.0 and -0.0 apart.
    int& word = constants_[{static_cast<int32_t>(type), bits}];
    if (!word) {
        word = NewGlobal({"constant", type}, false);
        globals_[word] = bits;
    }
    return {type, word};
}

Slot Assembler::Constant(float value) { return Constant(Type::Float, Bits(value)); }
Slot Assembler::Constant(std::string_view text) { return Constant(Type::String, StringOffset(text)); }

Slot Assembler::Constant(Vec3 value) {
    // This key has four parts and that of other constants two, so the two kinds cannot meet in the
    // map.
    int& word = constants_[{static_cast<int32_t>(Type::Vector), Bits(value.x), Bits(value.y), Bits(value.z)}];
    if (!word) {
        word = NewGlobal({"constant", Type::Vector}, false);
        for (int axis = 0; axis < 3; ++axis) globals_[word + axis] = Bits(value[axis]);
    }
    return {Type::Vector, word};
}

Slot Assembler::FieldConstant(const Symbol& field, int component) {
    // The constant holds the field's word as its value. A vector's z is the same field with 2
    // added.
    return Constant(Type::Field, FieldWord(field) + component);
}

// Finds a function by name alone, or enters it with no body, which lets rules call a function
// before it is defined.
int Assembler::FunctionNumber(const std::string& name) {
    const auto named = [&](const FunctionRecord& function) { return function.name == name; };
    const int number = static_cast<int>(std::find_if(functions_.begin(), functions_.end(), named) - functions_.begin());
    if (std::cmp_equal(number, functions_.size())) {
        functions_.push_back({.name = name, .word = NewGlobal({name, Type::Function}, false)});
        globals_[functions_.back().word] = number;
    }
    return number;
}

Slot Assembler::FunctionConstant(const std::string& name, int builtin) {
    // This reference holds only until another function is added. Naming a builtin again with the
    // same number is fine; a different number, or a body under that name, throws.
    FunctionRecord& function = functions_[FunctionNumber(name)];
    if (builtin) {
        Require(!function.defined || function.builtin == builtin, name + " is defined twice");
        function.builtin = builtin;
        function.defined = true;
    }
    return {Type::Function, function.word};
}

Assembler::Body& Assembler::body() {
    Require(!bodies_.empty(), "a statement or a local stands outside any function");
    return bodies_.back();
}

std::vector<Assembler::Loop>& Assembler::loops() { return body().loops; }

std::vector<Slot> Assembler::BeginFunction(const std::string& name, std::string_view file, Type result,
                                           std::span<const Type> parms) {
    const int number = FunctionNumber(name);
    FunctionRecord& function = functions_[number];
    Require(!std::exchange(function.defined, true), name + " is defined twice");
    // "rules/door.cpp" becomes "door.cpp". Without a slash, npos + 1 wraps to 0 and the whole name
    // stays.
    function.file = file.substr(file.find_last_of('/') + 1);
    function.parms.assign(parms.begin(), parms.end());

    bodies_.push_back({.function = number, .result = result});
    std::vector<Slot> slots;
    // Parameters must be the first locals, since they then lie in order from the first local word:
    // a float and a vector take words 0 and 1 to 3 of the locals.
    for (const Type type : parms) slots.push_back(NewLocal(type));
    return slots;
}

// The closing Done returns from a body that runs off its end. A function defined inside another
// ends first and so lands earlier in statements_; jumps are relative, so bodies can be placed
// anywhere. The map of locals never shrinks, so its size is the most words that the function
// needed.
void Assembler::EndFunction() {
    Emit(Opcode::Done);
    FunctionRecord& function = functions_[body().function];
    function.first_statement = static_cast<int>(statements_.size());
    function.locals = static_cast<int>(body().locals_taken->size());
    statements_.insert(statements_.end(), body().statements.begin(), body().statements.end());
    bodies_.pop_back();
}

Slot Assembler::NewLocal(Type type) {
    std::vector<bool>& taken = *body().locals_taken;
    const int count = SizeOf(type);
    // Takes the first free run that is long enough, or else starts at the end. With five words in
    // the map and the last two free, a vector goes to 5 to 7, not 3 to 5.
    const int first = static_cast<int>(std::search_n(taken.begin(), taken.end(), count, false) - taken.begin());
    Require(first + count <= kMaxLocalWords, functions_[body().function].name + " has too many locals");
    taken.resize(std::max<size_t>(taken.size(), first + count));
    std::fill_n(taken.begin() + first, count, true);
    return {type, kFirstLocalWord + first,
            std::shared_ptr<LocalWords>(new LocalWords{body().locals_taken, first, count})};
}

int Assembler::WordOf(const Slot& slot) {
    // Functions keep their locals in the same words, so a slot from another function would
    // silently read something unrelated. Constants and globals carry no lease and pass.
    Require(!slot.lease || slot.lease->taken == body().locals_taken,
            functions_[body().function].name + " uses a local of another function");
    return slot.word;
}

int Assembler::Emit(Opcode op, int a, int b, int c) {
    // Whatever was computed before is no longer the last statement's result. Compute and Call
    // therefore set last_result after they emit.
    body().last_result = {};
    body().statements.push_back({op, a, b, c});
    return static_cast<int>(body().statements.size()) - 1;
}

Slot Assembler::Compute(Opcode op, Type result_type, const Slot& a, const Slot& b) {
    // The operands still hold their leases here, so the result cannot land on their words.
    // last_result is given no lease, and so does not keep the words taken.
    Slot result = NewLocal(result_type);
    Emit(op, WordOf(a), WordOf(b), result.word);
    body().last_result = {result_type, result.word};
    result.expiring = true;
    return result;
}

// Spares a copy by making the statement that has just computed a value put it where it is wanted.
bool Assembler::Redirect(const Slot& value, int word) {
    const Slot& last = body().last_result;
    if (!value.expiring || last.type != value.type || last.word != WordOf(value)) return false;
    // For t = a + b and then x = t, the addition is made to write x and no store is needed. After
    // a Call the last statement is a store, whose target is b; computing statements have theirs in
    // c.
    Statement& statement = body().statements.back();
    (statement.op == ForType(Opcode::Store, value.type) ? statement.b : statement.c) = word;
    // The old word no longer receives the value, so a second redirection must not find it.
    body().last_result = {};
    return true;
}

Slot Assembler::Base(const Place& place) {
    return place.global ? Slot{place.global->type, GlobalWord(*place.global)} : place.slot;
}

Slot Assembler::Read(const Place& place) {
    const Slot base = Base(place);
    // Without a field nothing is emitted: the slot names the variable's own words, and a write
    // made before it is used will show through. A field is loaded into a fresh local instead.
    if (!place.field) return {place.type, base.word + place.component, base.lease};
    return Compute(ForType(Opcode::Load, place.type), place.type, base, FieldConstant(*place.field, place.component));
}

void Assembler::Write(const Place& place, const Slot& value) {
    const Slot base = Base(place);
    if (place.field) {
        // A field is written in two steps: Address makes a pointer from entity and field, then
        // StorePointer writes through it. The pointer is now the last result, so the value cannot
        // be redirected.
        const Slot pointer = Compute(Opcode::Address, Type::Field, base, FieldConstant(*place.field, place.component));
        Emit(ForType(Opcode::StorePointer, place.type), WordOf(value), pointer.word);
    } else if (const int word = WordOf(base) + place.component; !Redirect(value, word)) {
        Emit(ForType(Opcode::Store, place.type), WordOf(value), word);
    }
}

Slot Assembler::Call(const Slot& function, Type result_type, std::span<const Slot> arguments) {
    Require(arguments.size() <= kMaxArguments, "a call has too many arguments");
    for (size_t i = 0; i < arguments.size(); ++i) {
        // The arguments are computed before the first goes into its parameter word, so calls among
        // them cannot overwrite one another's parameters. Only the first can be redirected, as
        // writing it clears last_result.
        Write({arguments[i].type, {.word = kFirstParmWord + 3 * static_cast<int>(i)}}, arguments[i]);
    }
    Emit(Plus(Opcode::Call, arguments.size()), WordOf(function));
    if (result_type == Type::Void) return {};

    // The next call reuses the return words, so the result is copied out at once. Recording it
    // lets Redirect turn this store toward the final place.
    Slot result = NewLocal(result_type);
    Emit(ForType(Opcode::Store, result_type), kReturnWord, result.word);
    body().last_result = {result_type, result.word};
    return result;
}

void Assembler::Return(const Slot& value) {
    Require(value.type == body().result, functions_[body().function].name + " returns the wrong type");
    Emit(Opcode::Return, WordOf(value));
}

void Assembler::State(const Slot& frame, const Slot& think) { Emit(Opcode::State, WordOf(frame), WordOf(think)); }

int Assembler::Label() {
    // A jump may land here without running the statement before, so that statement must not be
    // redirected on behalf of what follows.
    body().last_result = {};
    return static_cast<int>(body().statements.size());
}

int Assembler::Jump() { return Emit(Opcode::Goto); }
int Assembler::JumpUnless(const Slot& condition) { return Emit(Opcode::IfNot, WordOf(condition)); }

// Distances count from the jump itself: from 3 to label 7 is 4, and from 9 back to 2 is -7.
void Assembler::Aim(int jump, int label) {
    Statement& statement = body().statements[jump];
    (statement.op == Opcode::Goto ? statement.a : statement.b) = label - jump;
}

// Nothing may yet be aimed at the position just after the jump, for that position moves when the
// jump is removed. Asking also clears last_result, even if the answer is no.
bool Assembler::TakeBackIfLast(int jump) {
    if (jump + 1 != Label()) return false;
    body().statements.pop_back();
    return true;
}

Bytes Assembler::Build(int definitions_crc) {
    Require(bodies_.empty(), "a function is unfinished");

    Writer statements;
    for (const auto& [op, a, b, c] : statements_) {
        // Words already fit, thanks to NewGlobal's limit, so what can fail here is a jump's
        // distance.
        Require(std::in_range<int16_t>(a) && std::in_range<int16_t>(b), "a jump is too long");
        statements.I16(static_cast<int>(op)).I16(a).I16(b).I16(c);
    }

    const auto definitions = [&](const std::vector<Definition>& table) {
        constexpr int kSaveFlag = 0x8000;
        Writer out;
        for (const auto& [symbol, word, saved] : table) {
            // The flag is the top bit of the 16-bit type: a saved float is written as 0x8002.
            // Looking up the name may add to strings_.
            out.I16(static_cast<int>(symbol.type) | (saved ? kSaveFlag : 0)).I16(word).I32(StringOffset(symbol.name));
        }
        return out;
    };
    const Writer global_defs = definitions(global_defs_);
    const Writer field_defs = definitions(field_defs_);

    Writer functions;
    for (const FunctionRecord& function : functions_) {
        // Entry points are known by their fixed words and may stay without a body. Other functions
        // must have been defined by now.
        const bool is_entry_point = function.word < kFirstOwnGlobalWord;
        Require(function.defined || is_entry_point, function.name + " is used but never defined");
        // A negative number tells the engine to run a builtin: 432 is written as -432.
        functions.I32(function.builtin ? -function.builtin : function.first_statement);
        functions.I32(kFirstLocalWord).I32(function.locals).I32(0);
        functions.I32(StringOffset(function.name)).I32(StringOffset(function.file)).I32(function.parms.size());
        // One byte per parameter, padded to eight: a float and a vector give 1, 3 and six zeros.
        for (const Type parm : function.parms) functions.U8(SizeOf(parm));
        functions.Zeros(kMaxArguments - function.parms.size());
    }

    Writer strings;
    // This must come after the definitions and functions, whose names are still being added to
    // strings_ as they are written.
    strings.Text(strings_).AlignTo(4);
    Writer globals;
    for (const int32_t word : globals_) globals.I32(word);

    constexpr int kVersion = 6;
    // Fifteen numbers of four bytes: version, checksum, an offset and a count for each of six
    // tables, and the size of an entity's fields.
    constexpr size_t kHeaderBytes = 60;
    const std::pair<const Writer&, size_t> tables[] = {
        {statements, statements_.size()}, {global_defs, global_defs_.size()}, {field_defs, field_defs_.size()},
        {functions, functions_.size()},   {strings, strings.size()},          {globals, globals_.size()}};
    Writer header, contents;
    header.I32(kVersion).I32(definitions_crc);
    for (const auto& [table, count] : tables) {
        // Offsets count from the start of the file. Ten statements of eight bytes at 60 put the
        // next table at 140. Counts are of entries, but for strings of bytes.
        header.I32(kHeaderBytes + contents.size()).I32(count);
        contents.Raw(table.bytes());
    }
    return header.I32(field_words_).Raw(contents.bytes()).bytes();
}

}  // namespace kit::program
