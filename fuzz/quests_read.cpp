// The quests XML file with its language texts: the input is the quests file, a NUL byte, then
// the language file. Both load without a crash whatever they hold, every dialog item can be
// visited, the catalogue writes itself as XML that loads again, and its object stream reads
// back to the same bytes.
#include "fuzz/FuzzFiles.h"

#include "Gui/story/QuestTexts.h"
#include "base/io/IStream.h"
#include "base/io/MemBuf.h"
#include "base/io/OStream.h"

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

using namespace tarvo;
using namespace tarvo::popcap::quests;

struct Visitor : QuestDialogEvents {
    std::size_t seen = 0;
    void fill_phrase(const QuestDialogPhrase& phrase, const std::string& key) override {
        seen += phrase.talker.size() + phrase.text.size() + key.size();
    }
    void fill_question(const QuestDialogQuestion& question) override {
        seen += question.answer_count();
        for (const auto& answer : question.answers())
            if (answer->dialog())
                visit(*answer->dialog(), "answer");
    }
    void visit(const QuestDialog& dialog, const std::string& base) {
        for (std::size_t i = 0; i <= dialog.item_count(); ++i) {
            std::string key = base;
            dialog.visit_item(*this, i, key);
        }
    }
};

std::string stream_bytes(const QuestCatalogue& catalogue) {
    io::MemBuf buffer;
    {
        io::OStream out(&buffer);
        catalogue.write(out);
    }
    return std::string(buffer.data(), buffer.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string input(reinterpret_cast<const char*>(data), size);
    const std::size_t nul = input.find('\0');
    const std::string quests = input.substr(0, nul);
    const std::string language = nul == std::string::npos ? std::string() : input.substr(nul + 1);
    const std::string quests_path = fuzz::scratch_path("dialogs.xml");
    const std::string language_path = fuzz::scratch_path("en.xml");
    fuzz::write_file(quests_path, quests.data(), quests.size());
    fuzz::write_file(language_path, language.data(), language.size());

    QuestCatalogue catalogue;
    catalogue.load(quests_path);
    load_quest_texts(language_path, "menu/dialogs", catalogue);
    Visitor visitor;
    for (const auto& [name, quest] : catalogue.quests())
        for (const auto& [sub_name, sub_quest] : quest->sub_quests())
            if (sub_quest->dialog())
                visitor.visit(*sub_quest->dialog(), "menu/dialogs/quests/" + name);

    std::ostringstream xml;
    catalogue.save(xml, true);
    const std::string saved_path = fuzz::scratch_path("saved.xml");
    fuzz::write_file(saved_path, xml.str().data(), xml.str().size());
    QuestCatalogue again;
    if (!catalogue.empty() && !again.load(saved_path))
        std::abort(); // what the catalogue writes must load again

    const std::string bytes = stream_bytes(catalogue);
    io::MemBuf buffer;
    buffer.sputn(bytes.data(), std::streamsize(bytes.size()));
    buffer.pubseekpos(0, std::ios_base::in);
    io::IStream in(&buffer);
    QuestCatalogue back;
    back.read(in);
    if (stream_bytes(back) != bytes)
        std::abort();
    return 0;
}
