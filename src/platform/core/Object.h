#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Shared by an object and every handle to it; `alive` turns false when the object is destroyed.
struct ObjectLife {
    bool alive = true;
};

// Base of every type that content files can create by name (components, data assets, and
// plain records such as list elements).
class LoadContext;

class Serializable {
public:
    virtual ~Serializable() = default;
    // Called once a content file's fields have been read into this object (and again after
    // overrides); a place for checks across fields, which fail through context.Fail.
    virtual void OnAfterDeserialize(LoadContext& /*context*/) {}
};

// Base of everything the engine owns and names: game objects, components and data assets.
class Object : public Serializable {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    virtual const std::string& name() const { return _name; }
    virtual void SetName(std::string name) { _name = std::move(name); }
    // Copies into the name's own storage: no allocation once it has held a name that long.
    virtual void AssignName(std::string_view name) { _name.assign(name); }
    int GetInstanceID() const { return _instanceId; }

    // True until the object has been destroyed (deferred destroys take effect at the frame's end).
    bool IsAlive() const { return _life->alive; }
    const std::shared_ptr<ObjectLife>& Life() const { return _life; }

protected:
    void MarkDead() { _life->alive = false; }

private:
    std::string _name;
    int _instanceId;
    std::shared_ptr<ObjectLife> _life;
};

}  // namespace engine
