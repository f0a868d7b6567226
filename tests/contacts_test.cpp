// The contact tests: every phase change and status they make, at the
// boundaries of their limits.
#include <cmath>

#include "core/world.h"
#include "sim/flight_sim.h"
#include "tests/test_support.h"

namespace {

// Well outside the contact radii of both bodies, so a distance left at this value takes that body
// out of the test.
constexpr double farAway = 100;

// Starts from a state in which nothing touches; each test then brings one contact about. Contacts
// with the Earth and the Moon are judged from the stored distances and the surface angle, not from
// the positions, so the helpers set those fields by hand. Docking is judged from the positions of
// the two craft.
class ContactsTest : public GameTest {
protected:
    void SetUp() override {
        // The base set-up comes first, so that the values below are laid over its state and not
        // under it.
        GameTest::SetUp();
        game.comModDistEarth = game.comModDistMoon = farAway;
        game.landerDistEarth = game.landerDistMoon = farAway;
        // Pad angles 2 and 3 are the starting edges against which the tests choose their surface
        // angles.
        game.earthPad.angle = 2;
        game.moonPad = {591, 364.8, 592, 364.8, 3};
        game.comMod = {300, 100, 0, 0};
        game.lander = {400, 500, 0, 0};
    }
    // The docked ship coming home, inside the Earth's radius.
    void shipTouchingEarth(double vx, double vy, double surfaceAngle) {
        // Sets the phase as well, so a test that wants another phase must assign it after this
        // call. The separation stage and the status are left alone.
        game.flightPhase = FlightPhase::ReturnToEarth;
        game.comModDistEarth = 17.93;
        game.comMod = {40, 345, vx, vy};
        game.surfaceAngle = surfaceAngle;
    }
    // The lander coming down, inside its Moon radius.
    void landerTouchingMoon(double vx, double vy, double surfaceAngle) {
        game.flightPhase = FlightPhase::LanderDescent;
        game.separationStage = SeparationStage::Separated;
        // Inside the radius for coming down but outside the smaller one for going up. Phase and
        // distance are both set here, so other values must be assigned after the call.
        game.landerDistMoon = 4.819;
        game.lander = {592.5, 355.3, vx, vy};
        game.surfaceAngle = surfaceAngle;
    }
};

TEST_F(ContactsTest, FarFromEverythingNothingChanges) {
    // The statuses are not reset between phases, so a change made in one phase would also show in
    // the later ones.
    for (int phase = 0; phase <= 6; ++phase) {
        game.flightPhase = static_cast<FlightPhase>(phase);
        checkContacts();
        EXPECT_EQ(game.flightPhase, static_cast<FlightPhase>(phase));
        EXPECT_EQ(game.comModStatus, CraftStatus::Intact);
        EXPECT_EQ(game.landerStatus, CraftStatus::Intact);
    }
}

// Speed is judged on each axis by itself: the limit on both axes at once still lands, although the
// combined speed is above it. The pad is an open interval from its angle to its angle plus the
// span, so 2.05 and 2.0999 land while 2 and the far end miss. A failed landing changes the status
// and leaves the phase.
TEST_F(ContactsTest, ShipComingHomeToTheEarthPad) {
    // The pad value has to match the angle given to earthPad in SetUp.
    const double limit = world.earthLandingSpeed, pad = 2;
    const struct {
        double vx, vy, surfaceAngle;
        FlightPhase phase;
        CraftStatus status;
    } cases[] = {
        {0.1, -0.2, pad + 0.05, FlightPhase::Accomplished, CraftStatus::Intact},
        {limit, -limit, pad + 0.05, FlightPhase::Accomplished, CraftStatus::Intact},  // at the limit still lands
        {0.3001, 0, pad + 0.05, FlightPhase::ReturnToEarth, CraftStatus::CrashedEarth},
        {0, -0.3001, pad + 0.05, FlightPhase::ReturnToEarth, CraftStatus::CrashedEarth},
        {0, 0, pad, FlightPhase::ReturnToEarth, CraftStatus::MissedPad},  // the pad's ends miss it
        {0, 0, pad + world.earthPadSpan, FlightPhase::ReturnToEarth, CraftStatus::MissedPad},
        {0, 0, pad + 0.0999, FlightPhase::Accomplished, CraftStatus::Intact},
        {0, 0, 4, FlightPhase::ReturnToEarth, CraftStatus::MissedPad},
    };
    for (const auto& c : cases) {
        // The helper puts the phase back after a landing but not the status, which would otherwise
        // carry a crash into the next row.
        game.comModStatus = CraftStatus::Intact;
        shipTouchingEarth(c.vx, c.vy, c.surfaceAngle);
        checkContacts();
        EXPECT_EQ(game.flightPhase, c.phase) << c.vx << " " << c.vy << " at " << c.surfaceAngle;
        EXPECT_EQ(game.comModStatus, c.status) << c.vx << " " << c.vy << " at " << c.surfaceAngle;
    }
}

TEST_F(ContactsTest, TheEarthRadiusIsStrict) {
    shipTouchingEarth(0, 0, 2.05);
    // Exactly on the radius is not yet contact. Speed and angle would make a landing, so an
    // inclusive comparison would show as Accomplished.
    game.comModDistEarth = world.earthContactRadius;
    checkContacts();
    EXPECT_EQ(game.flightPhase, FlightPhase::ReturnToEarth);
    EXPECT_EQ(game.comModStatus, CraftStatus::Intact);
}

// Zero speed at 2.05 would be a landing for the docked ship coming home; in these phases it is a
// crash, and the phase stays as it was.
TEST_F(ContactsTest, TheShipCrashesOnEarthInAnyOtherPhaseEvenSlowlyOnThePad) {
    for (FlightPhase phase :
         {FlightPhase::ReadyOnEarth, FlightPhase::ToMoon, FlightPhase::LanderDescent, FlightPhase::LanderAscent}) {
        game.comModStatus = CraftStatus::Intact;
        shipTouchingEarth(0, 0, 2.05);
        game.flightPhase = phase;
        checkContacts();
        EXPECT_EQ(game.comModStatus, CraftStatus::CrashedEarth) << static_cast<int>(phase);
        EXPECT_EQ(game.flightPhase, phase);
    }
}

// The landing test does not look at the status. A ship already marked as crashed still reaches
// Accomplished when its speed and angle fit, and the mark stays, so Accomplished does not imply
// Intact.
TEST_F(ContactsTest, AStillShipJudgedCrashedCanYetBeAccomplished) {
    shipTouchingEarth(0.2, 0.1, 2.05);
    game.comModStatus = CraftStatus::CrashedEarth;
    checkContacts();
    EXPECT_EQ(game.flightPhase, FlightPhase::Accomplished);
    EXPECT_EQ(game.comModStatus, CraftStatus::CrashedEarth);
}

// These two contacts know no landing: the phase makes no difference, and a craft standing still is
// lost too.
TEST_F(ContactsTest, TheBodiesEndAnyCraftInsideTheirRadius) {
    const struct {
        const char* what;
        // Pointers to members let one loop drive different distance and status fields of the game.
        double GameState::*distance;
        double radius;
        CraftStatus GameState::*status;
        CraftStatus crash;
    } cases[] = {
        {"ship on the Moon", &GameState::comModDistMoon, world.moonContactRadiusComMod, &GameState::comModStatus,
         CraftStatus::CrashedMoon},
        {"lander on the Earth", &GameState::landerDistEarth, world.earthContactRadius, &GameState::landerStatus,
         CraftStatus::CrashedEarth},
    };
    for (const auto& c : cases) {
        for (int phase = 0; phase <= 6; ++phase) {
            game.flightPhase = static_cast<FlightPhase>(phase);
            game.*c.status = CraftStatus::Intact;
            // The same craft is tried on the radius and then 0.001 inside it, which pins the
            // comparison as strict.
            game.*c.distance = c.radius;
            checkContacts();
            EXPECT_EQ(game.*c.status, CraftStatus::Intact) << c.what;
            game.*c.distance = c.radius - 0.001;
            checkContacts();
            EXPECT_EQ(game.*c.status, c.crash) << c.what << " in phase " << phase;
            // Moves the craft out again, so that the next row has only its own body in contact.
            game.*c.distance = farAway;
        }
    }
}

// As on the Earth, each axis may reach its limit and the ends of the pad miss: with the pad at 3,
// angles 3.1 and 3.199 land, while 3 and 3 plus the span do not. A lander that is both too fast
// and off the pad is recorded as crashed, not as having missed.
TEST_F(ContactsTest, LanderComingDownToTheMoonPad) {
    const double limit = world.moonLandingSpeed, pad = 3;
    const struct {
        double vx, vy, surfaceAngle;
        FlightPhase phase;
        CraftStatus status;
    } cases[] = {
        {0.05, 0.08, pad + 0.1, FlightPhase::LanderLanded, CraftStatus::Intact},
        {-limit, limit, pad + 0.1, FlightPhase::LanderLanded, CraftStatus::Intact},  // at the limit still lands
        {0.1001, 0, pad + 0.1, FlightPhase::LanderDescent, CraftStatus::CrashedMoon},
        {0, 0.1001, 5, FlightPhase::LanderDescent, CraftStatus::CrashedMoon},  // too fast counts first
        {0, 0, pad, FlightPhase::LanderDescent, CraftStatus::MissedPad},
        {0, 0, pad + world.moonPadSpan, FlightPhase::LanderDescent, CraftStatus::MissedPad},
        {0, 0, pad + 0.199, FlightPhase::LanderLanded, CraftStatus::Intact},
    };
    for (const auto& c : cases) {
        game.landerStatus = CraftStatus::Intact;
        landerTouchingMoon(c.vx, c.vy, c.surfaceAngle);
        checkContacts();
        EXPECT_EQ(game.flightPhase, c.phase) << c.vx << " " << c.vy << " at " << c.surfaceAngle;
        EXPECT_EQ(game.landerStatus, c.status) << c.vx << " " << c.vy << " at " << c.surfaceAngle;
    }
}

TEST_F(ContactsTest, ALandedLanderStandsStillOnThePadFacingAway) {
    landerTouchingMoon(0.03, 0.04, 3.1);
    // Engine and heading start at values the landing must change; left at their defaults they
    // could pass by chance.
    game.engineOn = 1;
    game.heading = 200;
    checkContacts();
    // The landing must put the lander exactly where placeOnPad says, not leave it where it
    // touched, so the positions are compared without a tolerance.
    const PadPlacement on = placeOnPad(game.moonPad, world.moonCentre.x);
    EXPECT_EQ(game.flightPhase, FlightPhase::LanderLanded);
    EXPECT_EQ(game.lander.x, on.x);
    EXPECT_EQ(game.lander.y, on.y);
    EXPECT_EQ(game.lander.vx, 0);
    EXPECT_EQ(game.lander.vy, 0);
    EXPECT_EQ(game.engineOn, 0);
    EXPECT_EQ(game.heading, on.heading);
    // The check before this one only compares with placeOnPad itself; the plain number would also
    // catch a change inside that function.
    EXPECT_EQ(game.heading, 80);  // pad angle 3: n = 34
}

// A distance of 4.81 is inside the radius for coming down but still free for going up, where
// contact begins just above 4.804. In the last two phases even 4.7 does nothing.
TEST_F(ContactsTest, TheMoonRadiiOfTheLanderDependOnItsDirection) {
    const struct {
        FlightPhase phase;
        double distance;
        CraftStatus status;
    } cases[] = {
        {FlightPhase::LanderDescent, world.moonContactRadiusDescent, CraftStatus::Intact},
        {FlightPhase::LanderAscent, 4.81, CraftStatus::Intact},
        {FlightPhase::LanderAscent, world.moonContactRadiusAscent, CraftStatus::Intact},
        {FlightPhase::LanderAscent, 4.804, CraftStatus::CrashedMoon},
        {FlightPhase::LanderLanded, 4.7, CraftStatus::Intact},
        {FlightPhase::ReturnToEarth, 4.7, CraftStatus::Intact},
    };
    for (const auto& c : cases) {
        game.landerStatus = CraftStatus::Intact;
        // Too fast and far off the pad at angle 1, so a contact can only show as a crash and never
        // as a landing.
        landerTouchingMoon(0.5, 0.5, 1);
        // Phase and distance follow the helper, which would overwrite them with its own.
        game.flightPhase = c.phase;
        game.landerDistMoon = c.distance;
        checkContacts();
        EXPECT_EQ(game.landerStatus, c.status) << static_cast<int>(c.phase) << " at " << c.distance;
        EXPECT_EQ(game.flightPhase, c.phase);
    }
}

TEST_F(ContactsTest, RejoiningTheCommandModule) {
    const double near = world.dockingDistance, slow = world.dockingSpeed;
    const struct {
        double dx, dy, dvx, dvy;
        bool docks, collides;
    } cases[] = {
        {0.03, 0.04, 0.04, -0.04, true, false},
        {near, 0, 0, 0, false, false},  // at the docking distance: no contact
        {0, -0.0599, 0.0499, 0.0499, true, false},
        {0.01, 0, slow, 0, false, true},  // a relative speed of 0.05 collides
        {0.01, 0, 0, -slow, false, true},
    };
    for (const auto& c : cases) {
        game.flightPhase = FlightPhase::LanderAscent;
        game.separationStage = SeparationStage::Separated;
        game.comModStatus = game.landerStatus = CraftStatus::Intact;
        // A heading other than 180 shows whether docking turned the ship.
        game.heading = 45;
        // With the command module at the origin and at rest, the differences are exactly the
        // numbers of the table; larger coordinates would round them at the very limits under test.
        game.comMod = {0, 0, 0, 0};
        game.lander = {c.dx, c.dy, c.dvx, c.dvy};
        checkContacts();
        const bool docked = game.flightPhase == FlightPhase::ReturnToEarth;
        EXPECT_EQ(docked, c.docks) << c.dx << "," << c.dy << " " << c.dvx << "," << c.dvy;
        EXPECT_EQ(game.separationStage, docked ? SeparationStage::Docked : SeparationStage::Separated);
        EXPECT_EQ(game.heading, docked ? 180 : 45);
        const CraftStatus expected = c.collides ? CraftStatus::Collided : CraftStatus::Intact;
        EXPECT_EQ(game.comModStatus, expected);
        EXPECT_EQ(game.landerStatus, expected);
    }
}

// At 0.01 apart with a relative speed of 1 these craft would collide in the ascent; in the phases
// listed they pass each other unharmed.
TEST_F(ContactsTest, DockingOnlyWhileGoingUp) {
    for (FlightPhase phase : {FlightPhase::LanderDescent, FlightPhase::LanderLanded, FlightPhase::ToMoon}) {
        game.flightPhase = phase;
        game.separationStage = SeparationStage::Separated;
        game.comMod = {600, 350, 0, 0};
        game.lander = {600.01, 350, 1, 0};
        checkContacts();
        EXPECT_EQ(game.flightPhase, phase);
        EXPECT_EQ(game.landerStatus, CraftStatus::Intact);
    }
}

// Docking does not ask for intact craft. The first call sees a relative speed of 0.1 and marks a
// collision; the second sees 0.02 and docks, leaving both marks in place. Code that reads the new
// phase must therefore still look at the statuses.
TEST_F(ContactsTest, CollidedCraftCanStillDockWhenGravityEvensTheirSpeeds) {
    game.flightPhase = FlightPhase::LanderAscent;
    game.separationStage = SeparationStage::Separated;
    game.comMod = {600, 350, 0.1, 0};
    game.lander = {600.02, 350, 0, 0};
    checkContacts();
    ASSERT_EQ(game.comModStatus, CraftStatus::Collided);
    game.comMod.vx = 0.02;  // the ship stands still while gravity works on its velocity
    checkContacts();
    EXPECT_EQ(game.flightPhase, FlightPhase::ReturnToEarth);
    EXPECT_EQ(game.separationStage, SeparationStage::Docked);
    EXPECT_EQ(game.heading, 180);
    EXPECT_EQ(game.comModStatus, CraftStatus::Collided);
    EXPECT_EQ(game.landerStatus, CraftStatus::Collided);
}

// Phase, speed and angle all fit a landing here, so the stage alone turns it into a crash: only
// the docked ship can come home.
TEST_F(ContactsTest, TheLoneCommandModuleCrashesOnEarthWhateverItsSpeed) {
    for (SeparationStage stage : {SeparationStage::Turning, SeparationStage::Separated}) {
        game.comModStatus = CraftStatus::Intact;
        shipTouchingEarth(0, 0, 2.05);
        game.separationStage = stage;
        checkContacts();
        EXPECT_EQ(game.comModStatus, CraftStatus::CrashedEarth);
        EXPECT_EQ(game.flightPhase, FlightPhase::ReturnToEarth);
    }
}

TEST_F(ContactsTest, OnlyTheLoneCommandModuleCrashingOnEarthIsNamedOnTheStatusRow) {
    shipTouchingEarth(0, 0, 2.05);
    game.flightPhase = FlightPhase::ToMoon;
    checkContacts();  // the docked ship: the status line names it later
    // These pixel rows are text row 27, since (27 - 1) · 16 = 416. The docked ship has crashed by
    // now, yet nothing white may be printed there.
    EXPECT_EQ(countColour(15, 0, 416, 639, 431), 0);

    // The status is not reset, so the message appears even though the ship is already marked as
    // crashed; the separation stage is the only thing that changed.
    game.separationStage = SeparationStage::Separated;
    checkContacts();
    EXPECT_EQ(textOnRow(27, 1, 60), " The command module crashed on the earth. Darn.             ");
}

}  // namespace
