// The consent dialog from its template: when it shows, what each answer
// stores and tells the game, and that a dialog that will not be answered
// never stays live. The network is a fake here, a local https server below.

#include "ads/ad_mob_controller.h"
#include "ads/consent_components.h"
#include "ads/consent_curl_fetcher.h"
#include "ads/consent_dialog_controller.h"
#include "ads/consent_dialog_page.h"
#include "audio/audio_registry.h"
#include "engine/core/prefs.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/input/input_system.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "progress/platform_settings.h"
#include "progress/pref_keys.h"
#include "support/engine_fixture.h"
#include "support/fake_consent_fetcher.h"
#include "support/https_test_server.h"
#include "ui/generic_dialog_controller.h"
#include "ui/ui_components.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace starlane {
namespace {

// Kept at file scope because the engine creates the listener that fills it; SetUp empties it so
// that nothing carries over from an earlier test.
std::vector<std::string> gChanged;

// Hears what the dialog sends every object.
class ConsentListener : public eng::Component {
  STARLANE_COMPONENT(ConsentListener, eng::Component)
  STARLANE_MESSAGE_TABLE()
 public:
  // Both messages go into one list, so comparing the whole list also shows that the other message
  // was not sent and that none came twice.
  void OnGDPRChanged(std::string choice) { gChanged.push_back(choice); }
  void OnGDPRLearnMoreClicked() { gChanged.push_back("learn more"); }
};
STARLANE_MESSAGES(ConsentListener, STARLANE_MSG(OnGDPRChanged), STARLANE_MSG(OnGDPRLearnMoreClicked))

std::string document(const std::string& enableCheck) {
  // Every text starts with "Server", which sets it apart from the dialog's built-in texts. The
  // check value goes in unescaped, so it must be plain text.
  return "<cst><titleText>Server title</titleText><text1>Server text one</text1><text2>Server text two</text2>"
         "<yesText>Server yes</yesText><noText>Server no</noText><enableCheck>" +
         enableCheck + "</enableCheck></cst>";
}

// Gives each test an empty scene with a camera, a listener and a fake fetcher. Tests create the
// dialog themselves, since several of them must set the fetcher's answer or a stored choice first.
class ConsentDialogTest : public eng::test::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The dialog comes from a template, so the component types it is made of are registered before
    // any test creates it.
    registerConsentComponents(engine().registry());
    registerUiComponents(engine().registry());
    registerAudioManagerComponents(engine().registry());
    // Without a prepared answer the fake's fetch fails, so a test that sets none runs the offline
    // path.
    ConsentFetcher::install(&fetcher_);
    // The shipped settings: their consent host must be an https one.
    PlatformSettings::install(PlatformSettings::load(engine().assetPath(std::string(PlatformSettings::kAssetPath))));
    gChanged.clear();
    emptyScene();
    eng::SceneObject* cam = eng::World::createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -2});
    auto* camera = cam->addComponent<eng::Camera>();
    camera->orthographicSize = 1.2f;
    camera->farClipPlane = 5;
    eng::World::createObject("Listener")->addComponent<ConsentListener>();
  }

  // Null when no dialog is live. The record is read on each call because an answer or a destroy
  // can clear it between two steps.
  GDPRDialogController* dialog() { return GDPRDialogController::instance.get(); }
  // Any n other than 1 means page two. The result is also false when the dialog is gone, so a
  // false alone does not prove that a dialog exists with its page hidden.
  bool pageShown(int n) {
    GDPRDialogController* d = dialog();
    GDPRDialog* page = d ? (n == 1 ? d->gdprDialog1.get() : d->gdprDialog2.get()) : nullptr;
    return page && page->object().activeInHierarchy();
  }
  // Needs a live dialog and an existing path, as nothing here checks for null. The path is
  // relative to the page's object, as in "YesButton/Text".
  std::string pageText(int n, const char* path) {
    GDPRDialog* page = n == 1 ? dialog()->gdprDialog1.get() : dialog()->gdprDialog2.get();
    return page->object().find(path)->getComponent<eng::TextMesh>()->text;
  }
  // Creates the dialog and runs until it shows (or has gone).
  void open(bool alwaysShow = true) {
    GDPRDialogController::CreateInstance(alwaysShow);
    tick();
    // The extra 0.05 s carries the run just past the delay, so a dialog that is going to show has
    // done so on return.
    run(GDPRDialogController::kShowDelay + 0.05f);
  }
  // Press and release each get a frame of their own, so the same key can be sent again and count
  // as a new press.
  void key(const char* name) {
    eng::InputState& in = eng::inputSystem()->state();
    in.keyEvent(name, true);
    tick();
    in.keyEvent(name, false);
    tick();
  }
  // "-1" is the fallback passed here, so a test that reads it knows that no choice has been
  // stored.
  std::string stored() { return eng::Prefs::getString(pref_keys::kGdprNpa, "-1"); }

  // Installed by address in SetUp. Tests set its answer before the dialog is created and read its
  // requests afterwards.
  test::FakeConsentFetcher fetcher_;
};

TEST_F(ConsentDialogTest, OfflineTheDialogShowsHalfASecondAfterTheFetchFailsWithItsOwnTexts) {
  // The steps of open() are written out here because the checks have to look at the time before
  // the delay is over.
  GDPRDialogController::CreateInstance(true);
  tick();
  ASSERT_NE(dialog(), nullptr);
  ASSERT_EQ(fetcher_.requests.size(), 1u);
  EXPECT_EQ(fetcher_.requests[0].timeoutMs, 2000);
  EXPECT_NE(fetcher_.requests[0].url.find("gdpr/cst.xml"), std::string::npos);
  // With a start position of 0, rfind can match only at the front, so a result of 0 means "starts
  // with".
  EXPECT_EQ(fetcher_.requests[0].url.rfind("https://", 0), 0u) << "the configured host is https";
  // 0.4 s is short of the half second, and the 0.2 s below brings the total to 0.6 s, so the two
  // checks enclose the moment of showing.
  run(0.4f);
  EXPECT_FALSE(GDPRDialogController::isVisible);
  EXPECT_FALSE(pageShown(1));
  run(0.2f);
  EXPECT_TRUE(GDPRDialogController::isVisible);
  EXPECT_TRUE(pageShown(1));
  EXPECT_FALSE(pageShown(2));
  EXPECT_TRUE(dialog()->blackArea->activeInHierarchy());
  EXPECT_FALSE(pageText(1, "TitleText").empty()) << "the built-in texts stand";
  EXPECT_EQ(stored(), "-1") << "nothing is stored before an answer";
}

// One way through the pages: the buttons pressed in order, and the value that must end up both in
// the preferences and in the message to the objects.
struct AnswerCase {
  const char* name;
  std::vector<const char*> presses;
  const char* stored;
};

class ConsentAnswerTest : public ConsentDialogTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(ConsentAnswerTest, TheAnswerIsStoredToldToEveryObjectAndTheDialogLeaves) {
  open();
  ASSERT_TRUE(pageShown(1));
  // The words stand for the button handlers called below. A word that matches none of them would
  // press nothing without failing, so a new case must use one of the four.
  for (const char* press : GetParam().presses) {
    // Fetched again for each press, which also proves that the presses before it left the dialog
    // live.
    GDPRDialogController* d = dialog();
    ASSERT_NE(d, nullptr);
    // A std::string makes the comparisons below look at the characters; two const char* would
    // compare addresses.
    const std::string p = press;
    if (p == "yes") d->OnGDPRYes();
    if (p == "no") d->OnGDPRNo();
    if (p == "agree") d->OnGDPR2Agree();
    if (p == "back") d->OnGDPR2Back();
    // "No" does not answer yet: it turns to page two, where the player agrees or goes back.
    if (p == "no") {
      EXPECT_TRUE(pageShown(2) && !pageShown(1));
    }
    if (p == "back") {
      EXPECT_TRUE(pageShown(1) && !pageShown(2));
    }
    tick();
  }
  // Read before the close delay has run, so the answer must be stored and told while the dialog is
  // still leaving.
  EXPECT_EQ(stored(), GetParam().stored);
  EXPECT_EQ(gChanged, std::vector<std::string>{GetParam().stored});
  // The next ad request carries the choice: "npa" = "1" unless personalised ads were allowed.
  EXPECT_EQ(AdMobController::createAdRequest().hasExtra("npa", "1"), std::string(GetParam().stored) == "npa");
  EXPECT_TRUE(GDPRDialogController::playerHasMadeChoice);
  run(GDPRDialogController::kCloseDelay + 0.1f);
  EXPECT_FALSE(GDPRDialogController::IsLive());
  EXPECT_FALSE(GDPRDialogController::isVisible);
  // The static record being clear is not enough; the world must hold no dialog object either.
  EXPECT_EQ(eng::World::findObjectOfType<GDPRDialogController>(), nullptr);
}

// In the longest case "no" opens page two, "back" returns to page one and "yes" stores "pa", so
// the earlier "no" leaves no trace. The names become test names and may hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Answers, ConsentAnswerTest,
    ::testing::Values(AnswerCase{"Yes", {"yes"}, "pa"}, AnswerCase{"NoThenAgree", {"no", "agree"}, "npa"},
                      AnswerCase{"NoThenBackThenYes", {"no", "back", "yes"}, "pa"}),
    [](const auto& info) { return std::string(info.param.name); });

// Walks both pages by keyboard alone: right and return choose NO, escape goes back once and then
// has no effect, and right and return lead to page two again, where return agrees.
TEST_F(ConsentDialogTest, TheKeysReachOnlyTheDialogAndAnswerIt) {
  open();
  ASSERT_TRUE(pageShown(1));
  tick();
  EXPECT_TRUE(GenericDialogController::isDialogVisible) << "the screens behind hold still";
  key("right");  // YES has the focus first; NO is to its right
  key("return");
  ASSERT_TRUE(pageShown(2));
  key("escape");
  ASSERT_TRUE(pageShown(1)) << "Escape steps back to the question";
  key("escape");
  EXPECT_TRUE(pageShown(1)) << "the question itself needs an answer";
  key("right");
  key("return");
  ASSERT_TRUE(pageShown(2));
  tick();
  key("return");  // AGREE has the focus on page two
  EXPECT_EQ(stored(), "npa");
  run(1.1f);
  EXPECT_FALSE(GenericDialogController::isDialogVisible);
}

TEST_F(ConsentDialogTest, ServerTextsReplaceTheBuiltInOnesAsPlainText) {
  // Set before open(), because the fetch starts as the dialog comes up.
  fetcher_.answer(document("yes"));
  open();
  ASSERT_TRUE(pageShown(1));
  EXPECT_EQ(pageText(1, "TitleText"), "Server title");
  EXPECT_EQ(pageText(1, "Text"), "Server text one");
  EXPECT_EQ(pageText(1, "YesButton/Text"), "Server yes");
  EXPECT_EQ(pageText(1, "NoButton/Text"), "Server no");
  // Page two is still hidden here, so its text was replaced together with those of page one.
  EXPECT_EQ(pageText(2, "Text"), "Server text two");
  EXPECT_EQ(fetcher_.requests.at(0).userAgent, PlatformSettings::current().text("consent", "userAgent"));
}

// open() runs through the whole show delay, so the dialog had its full time to appear and still
// did not. The request at the end shows what holds without a choice: "npa" is "1".
TEST_F(ConsentDialogTest, AServerThatSwitchesTheCheckOffGetsNoDialogNoChoiceAndNoLiveDialog) {
  fetcher_.answer(document("no"));
  open();
  EXPECT_FALSE(GDPRDialogController::isVisible);
  EXPECT_FALSE(GDPRDialogController::IsLive()) << "nothing is left to wait on";
  EXPECT_EQ(stored(), "-1");
  EXPECT_TRUE(gChanged.empty());
  EXPECT_TRUE(AdMobController::createAdRequest().hasExtra("npa", "1")) << "ads stay non-personalised";
}

TEST_F(ConsentDialogTest, AStoredChoiceShowsOnlyWhenAskedAndANewAnswerReplacesIt) {
  // Stored ahead of the dialog to play a returning player. The same value is then ignored when the
  // dialog is opened with true.
  eng::Prefs::setString(pref_keys::kGdprNpa, "npa");
  open(false);
  EXPECT_FALSE(GDPRDialogController::IsLive()) << "a returning player is not asked again";
  open(true);  // the consent button
  ASSERT_TRUE(pageShown(1));
  dialog()->OnGDPRYes();
  // Read without a frame in between, so the handler itself must write the preference.
  EXPECT_EQ(stored(), "pa");
}

TEST_F(ConsentDialogTest, TheDocumentIsAskedForUnderTheHostWithOrWithoutItsSlash) {
  // Both spellings must give the same address, with exactly one slash between host and path.
  for (const char* host : {"https://consent.example", "https://consent.example/"}) {
    PlatformSettings::install(*PlatformSettings::parse(std::string(R"({"consent": {"host": ")") + host + "\"}}"));
    // Emptied so that the count of one below covers this round alone.
    fetcher_.requests.clear();
    GDPRDialogController::CreateInstance(true);
    tick();
    ASSERT_EQ(fetcher_.requests.size(), 1u);
    EXPECT_EQ(fetcher_.requests[0].url, "https://consent.example/gdpr/cst.xml");
    // A live dialog would make the next round's CreateInstance do nothing, so it is destroyed and
    // given a frame to go.
    eng::World::destroy(&dialog()->object());
    tick();
  }
}

TEST_F(ConsentDialogTest, ASecondCreateWhileOneIsLiveMakesNothing) {
  GDPRDialogController::CreateInstance(true);
  tick();
  GDPRDialogController* first = dialog();
  GDPRDialogController::CreateInstance(true);
  tick();
  EXPECT_EQ(dialog(), first);
  EXPECT_EQ(eng::World::findObjectsOfType<GDPRDialogController>().size(), 1u);
  // A single request shows that the second call did not start a fetch of its own either.
  EXPECT_EQ(fetcher_.requests.size(), 1u);
}

TEST_F(ConsentDialogTest, LearnMoreIsToldToEveryObjectAndADialogClosedFromOutsideClearsItsRecord) {
  open();
  dialog()->OnLearnMoreButtonClicked();
  EXPECT_EQ(gChanged, std::vector<std::string>{"learn more"});
  GDPRDialogController::StaticInitiateSelfDestruct();
  run(1.1f);
  EXPECT_FALSE(GDPRDialogController::IsLive());
  // Neither reading more nor being closed from outside counts as an answer, so nothing is stored.
  EXPECT_EQ(stored(), "-1");
}

// Destroys the object directly, without an answer or the self-destruct call, and expects both
// static records to clear all the same.
TEST_F(ConsentDialogTest, ADestroyedDialogIsNoLongerLive) {
  open();
  ASSERT_TRUE(GDPRDialogController::isVisible);
  eng::World::destroy(&dialog()->object());
  tick();
  EXPECT_FALSE(GDPRDialogController::IsLive());
  EXPECT_FALSE(GDPRDialogController::isVisible);
}

// ---- against a local https server ------------------------------------------------------

struct ServerCase {
  const char* name;
  // Sent by the server as its HTTP status. The "none" case puts 0 here, which goes unused because
  // no server is started.
  int status;
  int delayMs;
  const char* body;           // null: a good document with enableCheck "yes"
  const char* certificate;    // "good", "stranger", "wrong host", "none" (nothing listens)
  bool serverTexts;           // the server's texts are shown
  bool shown;
};

class ConsentServerTest : public ConsentDialogTest, public ::testing::WithParamInterface<ServerCase> {};

// Runs the dialog with the real curl fetcher. Each case ends either with a dialog the player can
// answer or with none live, and in no case is a choice stored.
TEST_P(ConsentServerTest, EveryAnswerLeavesThePlayerAbleToGoOn) {
  const ServerCase& c = GetParam();
  test::TestCertificateAuthority ca(tempDir());
  test::TestCertificateAuthority stranger(tempDir(), "Someone Else");
  CurlConsentFetcher curl;
  // The fetcher trusts this authority alone of the two, so a certificate issued by the stranger
  // fails the check.
  curl.caFile = ca.caFile();
  ConsentFetcher::install(&curl);
  const std::string cert = c.certificate;
  std::unique_ptr<test::HttpsTestServer> server;
  std::string host = "https://127.0.0.1:1/";  // nothing listens on port 1
  if (cert != "none") {
    // The last choice comes from the trusted authority but names another host, so the name alone
    // is wrong. With the stranger it is the reverse: the address fits and the issuer does not.
    server = std::make_unique<test::HttpsTestServer>(
        cert == "good" ? ca.issue("IP:127.0.0.1") : cert == "stranger" ? stranger.issue("IP:127.0.0.1")
                                                                        : ca.issue("DNS:other.example"));
    server->status = c.status;
    server->delayMs = c.delayMs;
    // Cases without a body of their own get a good document, so when its texts do not show, it was
    // the status, the delay or the certificate that kept them out.
    server->body = c.body ? c.body : document("yes");
    host = server->baseUrl();
  }
  PlatformSettings::install(
      *PlatformSettings::parse(R"({"consent": {"host": ")" + host + R"(", "userAgent": "StarlaneTest"}})"));

  GDPRDialogController::CreateInstance(true);
  tick();
  ASSERT_NE(dialog(), nullptr);
  // A quick answer (a refused connection) may already be in when the first frame ends;
  // only a slow server shows for sure that the frame went on without it.
  if (c.delayMs > 0) {
    EXPECT_TRUE(dialog()->fetching());
  }
  // The fetch runs in real time, so the test waits for its end here; the frame after it lets the
  // dialog take the result before the show delay is run.
  dialog()->waitForFetch();
  tick();
  run(GDPRDialogController::kShowDelay + 0.05f);
  EXPECT_EQ(GDPRDialogController::isVisible, c.shown);
  if (c.shown) {
    // Compares two truths, so a case with serverTexts false also fails if the server's title does
    // appear.
    EXPECT_EQ(pageText(1, "TitleText") == "Server title", c.serverTexts);
  }
  if (!c.shown) {
    EXPECT_FALSE(GDPRDialogController::IsLive());
  }
  EXPECT_EQ(stored(), "-1");
  // With a refused certificate the connection ends in the TLS handshake, before any HTTP request
  // is sent, so requests are counted for the good one alone.
  if (server && cert == "good") {
    ASSERT_EQ(server->requests().size(), 1u);
    EXPECT_EQ(server->requests()[0].rfind("GET /gdpr/cst.xml ", 0), 0u);
  }
  // curl is a local of this test, so the fixture's fetcher is put back before it goes out of
  // scope.
  ConsentFetcher::install(&fetcher_);
}

// 102,400 characters. It lives at file scope because the case below keeps just a pointer to them.
const std::string kHuge(100 * 1024, 'x');

// The slow server answers after 2600 ms, past the 2000 ms the dialog allows. Only the explicit
// "no" hides the dialog; every failure still asks the question with the built-in texts.
INSTANTIATE_TEST_SUITE_P(
    Server, ConsentServerTest,
    ::testing::Values(ServerCase{"GoodDocument", 200, 0, nullptr, "good", true, true},
                      ServerCase{"EnableCheckNo", 200, 0,
                                 "<cst><titleText>Server title</titleText><text1>a</text1><text2>b</text2>"
                                 "<yesText>y</yesText><noText>n</noText><enableCheck>no</enableCheck></cst>",
                                 "good", false, false},
                      ServerCase{"ServerError", 503, 0, nullptr, "good", false, true},
                      ServerCase{"SlowPastTheTimeOut", 200, 2600, nullptr, "good", false, true},
                      ServerCase{"OversizedBody", 200, 0, kHuge.c_str(), "good", false, true},
                      ServerCase{"BadDocument", 200, 0, "<html>maintenance</html>", "good", false, true},
                      ServerCase{"UntrustedCertificate", 200, 0, nullptr, "stranger", false, true},
                      ServerCase{"WrongHostName", 200, 0, nullptr, "wrong host", false, true},
                      ServerCase{"Offline", 0, 0, nullptr, "none", false, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace starlane
