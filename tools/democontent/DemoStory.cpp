/*
 * Writes the demo story as two texts that refer to each other by name: a quests file giving the
 * order of phrases, questions, diary records and actions, and a block of the language file giving
 * the words themselves. Element names tie the two together, so a sub-quest, talker or diary entry
 * renamed in one has to be renamed in the other. The single entry point takes the root folder and
 * returns true when both steps have succeeded.
 */
#include "tools/democontent/DemoStory.h"

#include "tools/democontent/DemoWriter.h"

namespace {

// The texts live in the language file; the quests file holds the story's shape. The voice of
// the first phrase and the talkers' pictures are the dialog screen's demo assets.
const char* const dialogs_xml =
    "<?xml version=\"1.0\" encoding=\"windows-1251\"?>\n"
    "<quests>\n"
    "  <q enabled_sub_quests=\"demo_intro; demo_scenario\">\n"
    "    <sub_quests>\n"
    "      <!-- Played over the demo level when it begins. -->\n"
    "      <demo_intro holder=\"demo\">\n"
    "        <dialog>\n"
    "          <phrase talker=\"guide\"\n"
    "            voice_file_path=\"data/Sounds/Dialogs/demo_intro_1\"/>\n"
    "          <phrase talker=\"keeper\"/>\n"
    "          <phrase talker=\"guide\"/>\n"
    "          <question talker=\"keeper\">\n"
    "            <answer/>\n"
    "            <answer/>\n"
    "          </question>\n"
    "          <diary_record lang_xml_path=\"menu/diary/demo_intro\" diary_chapter=\"1\"/>\n"
    "        </dialog>\n"
    "        <actions>\n"
    "        </actions>\n"
    "      </demo_intro>\n"
    "      <demo_scenario holder=\"demo\">\n"
    "        <dialog>\n"
    "          <phrase talker=\"keeper\"/>\n"
    "          <diary_record lang_xml_path=\"menu/diary/demo_scenario\" diary_chapter=\"1\"/>\n"
    "        </dialog>\n"
    "        <actions>\n"
    "          <set_detail text=\"Find what the house has lost.\"/>\n"
    "        </actions>\n"
    "      </demo_scenario>\n"
    "    </sub_quests>\n"
    "  </q>\n"
    "</quests>\n";

// Phrases and answers are numbered from 1 in the order they stand in the quests file: the intro's
// three phrase elements pair with phrase_1 to phrase_3, and its two empty answers with answer_1
// and answer_2. Adding a phrase in the middle there shifts the numbers here. The diary entries
// match the "menu/diary/..." paths of the diary records.
const char* const dialog_texts =
    "  <dialogs>\n"
    "    <talkers>\n"
    "      <guide>Mira</guide>\n"
    "      <keeper>The keeper</keeper>\n"
    "    </talkers>\n"
    "    <quests>\n"
    "      <q header=\"The old house\">\n"
    "        <sub_quests>\n"
    "          <demo_intro header=\"Arrival\">\n"
    "            <dialog>\n"
    "              <phrase_1 text=\"So this is the house. Everything seems to be in the wrong "
    "place.\"/>\n"
    "              <phrase_2 text=\"Things go missing here. Will you help me find them?\"/>\n"
    "              <phrase_3 text=\"Of course. Show me the first room.\"/>\n"
    "              <question text=\"Do you know what to look for?\">\n"
    "                <answer_1 text=\"Yes, let us start.\"/>\n"
    "                <answer_2 text=\"Tell me again.\"/>\n"
    "              </question>\n"
    "            </dialog>\n"
    "          </demo_intro>\n"
    "          <demo_scenario header=\"The search\">\n"
    "            <dialog>\n"
    "              <phrase_1 text=\"Look closely: each thing hides where it does not "
    "belong.\"/>\n"
    "            </dialog>\n"
    "          </demo_scenario>\n"
    "        </sub_quests>\n"
    "      </q>\n"
    "    </quests>\n"
    "  </dialogs>\n"
    "  <diary>\n"
    "    <demo_intro>Mira came to the old house, where things go missing.</demo_intro>\n"
    "    <demo_scenario>The keeper asked Mira to look where things do not belong."
    "</demo_scenario>\n"
    "  </diary>\n";

} // namespace

bool write_demo_story(const std::string& root) {
    // The && stops at the first failure, so the language file is not touched unless the quests
    // file was written.
    return write_demo_file(root, "Data/Logic/Levels/dialogs.xml", dialogs_xml) &&
           insert_into_demo_file(root, "Data/en.xml", "<dialogs>", "</menu>", dialog_texts);
}
