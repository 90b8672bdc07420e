/*
 * Checks the path from content on disk to components and pixels. One fixture loads a stored scene
 * and compares the resulting fields and a screenshot with what the scene describes. The other
 * writes a small content folder of its own, with a valid image, a broken one and scenes that refer
 * to sprites, then loads it through Resources and SceneManager. That folder is built once before
 * the suite's tests and removed after them.
 */
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "RenderTestSupport.h"
#include "platform/assets/ContentError.h"
#include "platform/assets/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/LayerMask.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Texture.h"
#include "platform/render/WorldText.h"
#include "platform/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class RenderContentTest : public testing::EngineFixture {
protected:
    std::string contentDir() const override { return FixturePath("render"); }
};

TEST_F(RenderContentTest, SceneFilesSetUpCamerasRenderersTextsAndParticles) {
    SceneManager::LoadSceneNow("Tilted");
    Camera* main = Camera::main();
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->name(), "Main Camera");
    EXPECT_EQ(main->orthographicSize, 4.0f);
    EXPECT_EQ(main->clearFlags, CameraClearFlags::Color);
    // The layer names in the scene file end up as a bit mask, so the comparison goes through the
    // same name lookup.
    EXPECT_EQ(main->cullingMask.value, LayerMask::GetMask({"Default", "Enemy"}));
    EXPECT_EQ(main->nearClipPlane, 1.0f);
    EXPECT_EQ(main->farClipPlane, 500.0f);
    ASSERT_EQ(main->cameraStack.size(), 1u);
    EXPECT_EQ(main->cameraStack[0]->renderType, CameraRenderType::Overlay);
    // A pitch of 30 degrees down gives a forward y of -sin(30) = -0.5.
    EXPECT_NEAR(main->transform()->forward().y, -0.5f, 1e-5f);

    auto* crate = GameObject::Find("Crate")->GetComponent<ShapeRenderer>();
    EXPECT_EQ(crate->shape, RenderShape::Box);
    EXPECT_EQ(crate->offset, Vector3(0, 1, 0));
    EXPECT_EQ(crate->sortingOrder, 2);
    auto* label = GameObject::Find("Label")->GetComponent<WorldText>();
    EXPECT_EQ(label->alignment, TextAlignment::Left);
    EXPECT_EQ(label->fontSize, 20.0f);
    auto* sparks = GameObject::Find("Sparks")->GetComponent<ParticleSystem>();
    EXPECT_EQ(sparks->shape, ParticleShape::Sphere);
    EXPECT_FALSE(sparks->loop);
    EXPECT_TRUE(sparks->simulateUnscaled);
    EXPECT_TRUE(sparks->isPlaying());  // played on awake

    ASSERT_TRUE(Display::Open(90, 160, true));
    const std::string path = testing::ScreenshotPath(dataDir(), "scene");
    ASSERT_TRUE(Display::SaveScreenshot(path));
    testing::Picture picture(path);
    // The crate's offset lifts its shape by 1, so the picture is sampled at that height.
    EXPECT_PRED1(testing::Reddish, picture.Under(*main, {0, 1, 0}));
    // No object covers this corner, so it shows the camera's clear colour at full opacity.
    EXPECT_EQ(picture.At(1, 1), (testing::Rgba{0x10, 0x20, 0x30, 255}));
}

// Content made on the fly: a PNG and a scene that uses it.
class TextureContentTest : public testing::EngineFixture {
protected:
    // One folder per process: ctest runs each test in its own, side by side.
    static std::string Folder() {
        return (fs::temp_directory_path() / ("hollowmere-render-content-" + std::to_string(getpid())))
            .string();
    }
    // Runs once, before the first fixture is set up, so the folder is complete by the time the
    // engine asks for contentDir.
    static void SetUpTestSuite() {
        // Process ids are reused, so a run that ended without its teardown may have left a folder
        // of the same name.
        fs::remove_all(Folder());
        fs::create_directories(Folder() + "/resources/Sprites");
        fs::create_directories(Folder() + "/scenes");
        fs::copy_file(FixturePath("render") + "/layers.json", Folder() + "/layers.json");
        // Width and height differ so that swapping them would show up in the size checks.
        SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_RGBA32);
        SDL_FillRect(image, nullptr, SDL_MapRGBA(image->format, 0, 0, 255, 255));
        IMG_SavePNG(image, (Folder() + "/resources/Sprites/Blue.png").c_str());
        SDL_FreeSurface(image);
        // The file exists under a valid name but cannot be decoded, which is a different case from
        // a file that is not there.
        std::ofstream(Folder() + "/resources/Sprites/Broken.png") << "not an image";
        // The temporary stream is closed at the end of the statement, so the scene is fully
        // written before a test reads it.
        std::ofstream(Folder() + "/scenes/Coin.json")
            << R"({"objects": [{"id": 1, "name": "Coin", "components": [{"type": "ShapeRenderer",
                  "shape": "Sprite", "size": [2, 2, 1], "sprite": {"asset": "Sprites/Blue"}}]}]})";
        // No image named Nothing is written, so loading this scene has to fail on its sprite.
        std::ofstream(Folder() + "/scenes/Missing.json")
            << R"({"objects": [{"id": 1, "name": "Coin", "components": [{"type": "ShapeRenderer",
                  "shape": "Sprite", "sprite": {"asset": "Sprites/Nothing"}}]}]})";
    }
    static void TearDownTestSuite() { fs::remove_all(Folder()); }
    std::string contentDir() const override { return Folder(); }
};

TEST_F(TextureContentTest, PngFilesLoadAsSharedTexturesAndShowOnSprites) {
    Texture* blue = Resources::Load<Texture>("Sprites/Blue");
    ASSERT_NE(blue, nullptr);
    EXPECT_EQ(blue->width(), 4);
    EXPECT_EQ(blue->height(), 2);
    // Pixels are packed as red, green, blue, alpha from the highest byte down, so opaque blue is
    // 0x0000FFFF. (3, 1) is the last pixel of the 4 by 2 image.
    EXPECT_EQ(blue->GetPixel(3, 1), 0x0000FFFFu);
    // The same pointer must come back: a second load shares the texture instead of reading another
    // copy. The sprite set by the scene below is held to the same rule.
    EXPECT_EQ(Resources::Load<Texture>("Sprites/Blue"), blue);

    SceneManager::LoadSceneNow("Coin");
    auto* coin = GameObject::Find("Coin")->GetComponent<ShapeRenderer>();
    EXPECT_EQ(coin->sprite, blue);
    ASSERT_TRUE(Display::Open(90, 160, true));
    // The scene file holds only the coin, so the camera is made here. It looks at the origin,
    // where the coin is expected to show.
    Camera* camera = testing::MakeTiltedCamera(4, Color::Black());
    const std::string path = testing::ScreenshotPath(dataDir(), "coin");
    ASSERT_TRUE(Display::SaveScreenshot(path));
    EXPECT_PRED1(testing::Bluish, testing::Picture(path).Under(*camera, {0, 0, 0}));
}

TEST_F(TextureContentTest, BadOrMissingImagesSayWhatIsWrong) {
    // A direct load of an unreadable image returns null and logs an error, while a scene naming a
    // missing sprite throws ContentError and stops.
    EXPECT_EQ(Resources::Load<Texture>("Sprites/Broken"), nullptr);
    EXPECT_TRUE(log().Contains("cannot read image", LogLevel::Error));
    try {
        SceneManager::LoadSceneNow("Missing");
        // Reached only if nothing was thrown; without it a load that silently succeeded would
        // pass.
        FAIL() << "a missing sprite must stop the load";
    } catch (const ContentError& error) {
        // The message has to name the asset, so that whoever edits the scene can find the bad
        // reference.
        EXPECT_NE(std::string(error.what()).find("Sprites/Nothing"), std::string::npos) << error.what();
    }
}

}  // namespace
}  // namespace engine
