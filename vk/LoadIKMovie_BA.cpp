/*
 * Loads a key-tag module from a file, but only once the digest of its bytes equals the expected
 * one, and then connects its chain to the stage. The constructor reads, checks and starts the
 * load; onComplete does the connecting and drops the extra hold on the loader. Leaving the stage
 * undoes both, whether or not the load has finished.
 */
#include "vk/LoadIKMovie_BA.h"

#include "platform/Event.h"
#include "platform/Files.h"
#include "platform/IkManager.h"
#include "platform/Log.h"
#include "platform/Sha256.h"
#include "platform/Stage.h"
#include "vk/Load_Module.h"

#include <algorithm>
#include <cctype>

namespace vk {

namespace {
// Drops white space and lowers the case, so that " AB 12" and "ab12" compare as equal.
std::string normalisedDigest(std::string text)
{
    std::string out;
    for (char c : text)
        if (!std::isspace(static_cast<unsigned char>(c)))
            out.push_back(char(std::tolower(static_cast<unsigned char>(c))));
    return out;
}
}

LoadIKMovie_BA::LoadIKMovie_BA(
    platform::Stage& stage, const std::string& filename, std::string param, std::string integrity)
    : m_stage(stage.sharedFromThis())
    , m_movieparam(std::move(param))
{
    std::string path = moduleFileName(filename);
    m_removedListener = on(platform::Event::REMOVED_FROM_STAGE, this, &LoadIKMovie_BA::onRemovedFromStage);

    auto bytes = platform::File(path).readAll();
    if (!bytes) {
        platform::logf("keytag: %s cannot be read; the tag is left out", path.c_str());
        return;
    }
    std::string expected = normalisedDigest(std::move(integrity));
    // Without an expected value there is nothing to compare with, so the file is refused rather
    // than let through.
    if (expected.empty()) {
        platform::logf("keytag: the application carries no integrity value for %s; it is not loaded", path.c_str());
        return;
    }
    // The digest is taken from the bytes in memory, the same ones given to loadBytes below, so a
    // later change of the file on disk has no effect on what is loaded.
    if (platform::Sha256::hex(bytes->data(), bytes->length()) != expected) {
        platform::logf("keytag: %s does not match the integrity value the application carries for it; "
                       "it is not loaded",
            path.c_str());
        return;
    }

    m_accepted = true;
    m_ldr = std::make_shared<platform::ModuleLoader>();
    m_ldr->setName("ikldr");
    m_completeListener = m_ldr->addEventListener(
        platform::Event::COMPLETE, [this](platform::Event& e) { onComplete(e); }, lifetime());
    m_ldr->loadBytes(std::move(*bytes));
    m_children.push_back(addChild(m_ldr));
}

LoadIKMovie_BA::~LoadIKMovie_BA() = default;

void LoadIKMovie_BA::onComplete(platform::Event&)
{
    if (!m_ldr)
        return;
    m_ldr->removeEventListener(platform::Event::COMPLETE, m_completeListener);
    auto* module = dynamic_cast<platform::IkModule*>(m_ldr->content().get());
    // The stage is held weakly and may be gone by now; then nothing is registered and m_ready
    // stays false. The cast relies on the constructor having stored a Stage.
    auto stageObject = m_stage.lock();
    auto* stage = static_cast<platform::Stage*>(stageObject.get());
    if (!module || !module->IkManagerVAR || !module->armVAR) {
        platform::logf("keytag: the loaded module holds no chain");
    } else if (stage) {
        module->IkManagerVAR->setStage(*stage);
        m_ready = module->armVAR->registerElements(*stage);
    }
    m_ldr.reset();
}

void LoadIKMovie_BA::onRemovedFromStage(platform::Event&)
{
    removeEventListener(platform::Event::REMOVED_FROM_STAGE, m_removedListener);
    m_removedListener = 0;
    for (auto& child : m_children)
        if (child && child->parent())
            child->parent()->removeChild(child.get());
    m_children.clear();
    if (m_ldr) {
        m_ldr->removeEventListener(platform::Event::COMPLETE, m_completeListener);
        m_ldr.reset();
    }
}

} // namespace vk
