#pragma once
// What lies about the tunnels: the arches of the pipe mouths, drawn over John as he walks in
// under them; the two dead men whose bones still hold their pages; and the line across the
// watcher's pipe past which it has seen him.

#include "chapter2/cleansable.hpp"

#include "engine/object.hpp"

namespace chapter2 {

/// A tunnel's arch: in front of John while he stands under it, behind him everywhere else.
struct CH2_tunnelArch : engine::Object<CH2_tunnelArch> {
    static constexpr double overJohn = -600;
    virtual engine::SpriteId picture() const = 0;
    /// Its frame: the text language for arches with words, else as placed.
    virtual int pictureFrame() const { return static_cast<int>(frame); }
    virtual bool under(double johnX, double johnY) const = 0;
    virtual double behind() const { return 0; }
    void created() override;
    void step() override;
};

/// The mouth of the storm drain at the end of the ditch, with its painted warning.
struct CH2_candyTunnel : engine::Object<CH2_candyTunnel, CH2_tunnelArch> {
    engine::SpriteId picture() const override;
    int pictureFrame() const override;
    bool under(double johnX, double johnY) const override {
        return johnX > 600 && johnX < 706 && johnY < 507;
    }
    double behind() const override { return 5; }
};
/// The arches along the top of three tunnel rooms, which John walks in under.
struct CH2_topArch : engine::Object<CH2_topArch, CH2_tunnelArch> {
    bool under(double, double johnY) const override { return johnY < 263; }
};
struct CH2_BEAUT_tunn_NWlore : engine::Object<CH2_BEAUT_tunn_NWlore, CH2_topArch> {
    engine::SpriteId picture() const override;
    int pictureFrame() const override;
};
struct CH2_BEAUT_tunn_thrallPipes : engine::Object<CH2_BEAUT_tunn_thrallPipes, CH2_topArch> {
    engine::SpriteId picture() const override;
};
/// The second section's arch; once the tunnel demon is beaten its way up is caved in.
struct CH2_BEAUT_tunn_section2start : engine::Object<CH2_BEAUT_tunn_section2start, CH2_topArch> {
    engine::SpriteId picture() const override;
    int pictureFrame() const override;
};
/// The culvert that runner 2 goes up, drawn over him.
struct CH2_BEAUT_tunn_toFirstPipe : engine::Object<CH2_BEAUT_tunn_toFirstPipe> {
    void created() override;
};

/// The two skeletons of the tunnels, each with a page in its ribs.
struct CH2_skelly01 : engine::Object<CH2_skelly01, CH2_cleansable> {
    void created() override;
};
struct CH2_skelly02 : engine::Object<CH2_skelly02, CH2_cleansable> {
    void created() override;
};

/// The line across the watcher's pipe: stepping over it brings the watcher out of the dark.
struct CH2_peekabooTrig : engine::Object<CH2_peekabooTrig> {
    static constexpr double watcherX = 867, watcherY = 513;
    using touches = engine::Types<kit::Player>;
    void created() override;
    void draw() override {}
    void touch(kit::Player&);
};

} // namespace chapter2
